/*
 * Turns scripted waits and gestures into frames of the loop. A gesture on a named object looks it
 * up, takes its centre on the screen and queues pointer events there, running a frame after each
 * so the world meets them one at a time. Dump writes the object tree as text and runs no frame.
 */
#include "engine/backend/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"

namespace engine {

HeadlessDriver::HeadlessDriver(World& world)
    : world_(world),
      clock_(&world.GetPlatform()),
      loop_(world, backend_, clock_, FrameLoop::Pace::FixedSteps) {}

void HeadlessDriver::Wait(float seconds) {
    // Bounded before the conversion: a float of a billion seconds overflows an int of frames.
    const double wanted = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, kMaxWaitSeconds) : 0.0;
    // 0.25 s gives 15 frames; 0, a negative or a non-finite time gives one.
    const int frames = std::max(1, static_cast<int>(std::lround(wanted / kFrameSeconds)));
    for (int i = 0; i < frames; ++i) loop_.Step();
}

SceneObject* HeadlessDriver::FindClickable(const std::string& name) const {
    SceneObject* found = nullptr;
    for (SceneObject* r : world_.Roots()) {
        r->Walk([&](SceneObject& o) {
            // A handler on an ancestor is enough, so the name of a label inside a button finds the
            // label, and the click lands on the label's centre.
            if (o.Name() == name && FindHandlerObject<ClickHandler>(&o)) found = &o;
            return found == nullptr;
        }, true);
        if (found) break;
    }
    return found;
}

bool HeadlessDriver::ClickAt(Vec2 p) {
    // Press and release get a frame each, so the world runs once with the finger down.
    world_.Pointer().Press(p);
    Frame();
    world_.Pointer().Release(p);
    Frame();
    return true;
}

bool HeadlessDriver::Click(const std::string& name) {
    SceneObject* o = FindClickable(name);
    if (!o) return false;
    return ClickAt(o->ScreenCenter());
}

bool HeadlessDriver::DragFromTo(Vec2 from, Vec2 to, float seconds) {
    PointerInput& p = world_.Pointer();
    p.Press(from);
    Frame();
    const double wanted = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, kMaxWaitSeconds) : 0.0;
    // At least two moves, however short the drag. The default 0.25 s makes 15 moves, 17 frames
    // with the press and the release.
    const int steps = std::max(2, static_cast<int>(std::lround(wanted / kFrameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, not from the last point, so rounding does not
        // add up; the last move has t = 1 and the release follows at the same place.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        p.Move(from + (to - from) * t);
        Frame();
    }
    p.Release(to);
    Frame();
    return true;
}

bool HeadlessDriver::Drag(const std::string& name, Vec2 delta, float seconds) {
    // Unlike Click, this asks for no click handler: what is dragged may have none.
    SceneObject* o = world_.Find(name, true);
    if (!o) return false;
    const Vec2 from = o->ScreenCenter();
    return DragFromTo(from, from + delta, seconds);
}

bool HeadlessDriver::DragTo(const std::string& name, const std::string& target, float seconds) {
    SceneObject* o = world_.Find(name, true);
    SceneObject* t = world_.Find(target, true);
    if (!o || !t) return false;
    // Both centres are taken before the press, so the drop goes to where the target stood then,
    // even if it moves during the drag.
    return DragFromTo(o->ScreenCenter(), t->ScreenCenter(), seconds);
}

namespace {
void DumpLine(const SceneObject& o, size_t depth, std::ostream& out) {
    out << std::string(depth * 2, ' ') << o.Name() << (o.Shown() ? " [shown]" : " [hidden]");
    if (o.IsUi()) {
        const Vec3 p = o.AnchoredPosition();
        out << " pos=(" << p.x << ", " << p.y << ")";
        // Where it lands on the screen, in pixels from the bottom left: what a bug report needs.
        Vec3 c[4];
        o.WorldCorners(c);
        // Smallest and largest over all four corners, since a turned or mirrored object has them
        // in another order. Corners from x 100 to 300 and y 50 to 90 print as (100, 50, 200x40).
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        out << " screen=(" << std::lround(x0) << ", " << std::lround(y0) << ", " << std::lround(x1 - x0) << "x"
            << std::lround(y1 - y0) << ")";
    }
    if (auto* l = o.GetComponent<Label>()) out << " text=\"" << l->text << "\"";
    if (auto* i = o.GetComponent<Image>(); i && !i->sprite.empty()) out << " sprite=" << i->sprite;
    out << '\n';
}

// Depth-first without recursion, so a tree built as deep as code likes still dumps.
void DumpNode(const SceneObject& root, std::ostream& out) {
    std::vector<std::pair<const SceneObject*, size_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        // A copy, not a reference: the entry is gone after pop_back.
        const auto [o, depth] = stack.back();
        stack.pop_back();
        DumpLine(*o, depth, out);
        const auto& kids = o->Children();
        // Pushed last to first, so the first child is popped next and its whole subtree is printed
        // before its sibling.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(it->get(), depth + 1);
    }
}
}  // namespace

std::string HeadlessDriver::Dump(const std::string& name) const {
    std::ostringstream out;
    if (!name.empty()) {
        // An unknown name yields a line saying so, not an empty text.
        if (SceneObject* o = world_.Find(name)) DumpNode(*o, out);
        else out << name << " (no such object)\n";
        return out.str();
    }
    for (SceneObject* r : world_.Roots()) DumpNode(*r, out);
    return out.str();
}

}  // namespace engine
