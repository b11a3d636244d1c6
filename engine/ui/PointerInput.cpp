/*
 * Queues raw pointer input and turns it, once per Dispatch, into handler calls on scene objects. A
 * hit test searches the canvases from the top down and falls back to world sprites seen through
 * isometric cameras; handlers are then looked up from the hit object towards the root. The press
 * fixes the click and drag targets, a move may turn the press into a drag, and the release ends it
 * as either a drop or a click. MapHits records the same canvas walk for repeated queries, so both
 * walks must keep the same order and the same rejections.
 */
#include "engine/ui/PointerInput.h"

#include "engine/assets/AssetLog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace engine {

namespace {

// One active graphic with its raycast flag on is enough. Draggable clears these flags to let hits
// pass through a carried object.
bool TakesHits(const SceneObject& o) {
    if (!o.IsUi()) return false;
    for (auto& c : o.Components()) {
        auto* g = ComponentCast<const Graphic>(c.get());
        if (g && g->raycastTarget && c->IsActive()) return true;
    }
    return false;
}

// An active switch with blocksHits off removes the object and its whole subtree, because both
// walks return before visiting the children.
bool BlocksNoHits(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* h = ComponentCast<const HitSwitch>(c.get()); h && c->IsActive() && !h->blocksHits) return true;
    return false;
}

// The local matrices of the ancestors of the object being visited, root first, so each object's
// world matrix comes out of one product per ancestor, multiplied in the order WorldMatrix uses
// (the same numbers), instead of each ancestor's layout being worked out again for every object.
class Ancestors {
public:
    // With root A and parent B entered, an object with local matrix L gets the inverse of A * B *
    // L. The object's own matrix must not have been entered yet.
    Mat4 ToLocal(const Mat4& local) const {
        Mat4 m = local;
        for (auto it = locals_.rbegin(); it != locals_.rend(); ++it) m = *it * m;
        return m.Inverse();
    }
    void Enter(const Mat4& local) { locals_.push_back(local); }
    void Leave() { locals_.pop_back(); }

private:
    std::vector<Mat4> locals_;
};

// The screen point is used directly as a world point, which holds because a root canvas is laid
// out in screen pixels.
bool Contains(const Rect& rect, const Mat4& toLocal, Vec2 screen) {
    return rect.Contains(toLocal.TransformPoint({screen.x, screen.y, 0}).xy());
}

// Every object that takes hits, in drawing order: depth first, children over their parent,
// later siblings over earlier ones.
template <class Add>
void Collect(SceneObject& o, Ancestors& up, const Add& add) {
    if (!o.Shown() || BlocksNoHits(o)) return;
    const bool takes = TakesHits(o);
    if (!takes && o.Children().empty()) return;
    // The layout is worked out only after the cheap rejections above, so hidden or empty branches
    // cost no matrix work.
    const Mat4 local = o.LocalMatrix();
    if (takes) add(o, up.ToLocal(local));
    if (o.Children().empty()) return;
    up.Enter(local);
    for (auto& k : o.Children()) Collect(*k, up, add);
    up.Leave();
}

// The last object in drawing order that takes a hit at the point, searched from the top down
// so that the search ends at the first one found.
SceneObject* TopHit(SceneObject& o, Ancestors& up, Vec2 screen) {
    if (!o.Shown() || BlocksNoHits(o)) return nullptr;
    const bool takes = TakesHits(o);
    const auto& kids = o.Children();
    if (!takes && kids.empty()) return nullptr;
    const Mat4 local = o.LocalMatrix();
    if (!kids.empty()) {
        up.Enter(local);
        // Children are drawn over their parent and later siblings over earlier ones, so the last
        // child is asked first and the object itself only after all of them.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (SceneObject* hit = TopHit(**it, up, screen)) {
                // Each Enter needs its Leave on this path too, or the stack would carry a stale
                // matrix.
                up.Leave();
                return hit;
            }
        up.Leave();
    }
    return takes && Contains(o.LocalRect(), up.ToLocal(local), screen) ? &o : nullptr;
}

// The shown canvases in drawing order (by sorting order, ties in root order).
std::vector<SceneObject*> Canvases(const SceneTree& world) {
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (SceneObject* r : world.Roots())
        if (r->Shown())
            if (auto* c = r->GetComponent<Canvas>()) canvases.emplace_back(c->sortingOrder, r);
    // The stable sort keeps root order among canvases with equal sorting orders.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> out;
    for (auto& [order, root] : canvases) out.push_back(root);
    return out;
}

}  // namespace

SceneObject* PointerInput::WorldHit(Vec2 screen) const {
    // The world's pictures through each shown isometric camera, nearest first. Which cameras and
    // pictures are shown changes only with the tree's shape.
    if (worldShape_ != world_.ShapeVersion()) {
        // The lists hold refs and are rebuilt only when the shape version changes, so the loops
        // below still check for dead refs, inactive sprites and a changed projection.
        worldShape_ = world_.ShapeVersion();
        cameras_.clear();
        sprites_.clear();
        for (Camera* cam : world_.FindComponents<Camera>(true))
            if (cam->projection == Camera::Projection::Isometric) cameras_.emplace_back(cam);
        if (!cameras_.empty())
            for (WorldSprite* ws : world_.FindComponents<WorldSprite>(true)) sprites_.emplace_back(ws);
    }
    SceneObject* top = nullptr;
    float bestDepth = 0;
    for (const Ref<Camera>& camRef : cameras_) {
        const Camera* cam = camRef.Get();
        if (!cam || cam->projection != Camera::Projection::Isometric) continue;
        for (const Ref<WorldSprite>& wsRef : sprites_) {
            const WorldSprite* ws = wsRef.Get();
            if (!ws || !ws->IsActive()) continue;
            const SceneObject& o = ws->Object();
            const Vec3 wp = o.WorldPosition();
            const Vec2 c = cam->WorldToScreen(wp);
            const Vec3 s = o.LocalScale();
            // Half the sprite's size in pixels: size 2, scale 1 and an effective zoom of 50 give
            // 50. The test is an upright rectangle around the projected centre, edges included.
            const float hw = ws->size.x * s.x * cam->EffectiveZoom() * 0.5f, hh = ws->size.y * s.y * cam->EffectiveZoom() * 0.5f;
            if (std::fabs(screen.x - c.x) > hw || std::fabs(screen.y - c.y) > hh) continue;
            const float d = cam->Depth(wp);
            // A smaller depth is nearer. The strict comparison lets the first sprite found win a
            // tie.
            if (!top || d < bestDepth) { top = const_cast<SceneObject*>(&o); bestDepth = d; }
        }
    }
    return top;
}

SceneObject* PointerInput::HitTest(Vec2 screen) const {
    const std::vector<SceneObject*> canvases = Canvases(world_);
    Ancestors up;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (SceneObject* hit = TopHit(**it, up, screen)) return hit;
    return WorldHit(screen);
}

HitMap PointerInput::MapHits() const {
    HitMap map(*this);
    Ancestors up;
    for (SceneObject* root : Canvases(world_))
        Collect(*root, up, [&](SceneObject& o, const Mat4& toLocal) { map.entries_.push_back({&o, toLocal, o.LocalRect()}); });
    return map;
}

// Walks the recorded entries backwards so the top-most match comes first. The fallback to world
// sprites reads the live scene, not the recording.
SceneObject* HitMap::At(Vec2 screen) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (Contains(it->rect, it->toLocal, screen)) return it->object;
    return pointer_->WorldHit(screen);
}

void PointerInput::Dispatch() {
    // Events may be queued by handlers; take the current batch.
    auto batch = std::move(queue_);
    // Events queued by a handler during this batch wait for the next Dispatch. The per-frame
    // values start from zero here and add up over the whole batch.
    queue_.clear();
    frameDelta_ = {};
    releasedThisFrame_ = false;
    for (const Raw& r : batch) {
        SkipOnAssetFault([&] {
            switch (r.kind) {
                case Raw::Press: DoPress(r.position); break;
                case Raw::Move: DoMove(r.position); break;
                case Raw::Release: DoRelease(r.position); break;
            }
        });
    }
}

void PointerInput::Cancel() {
    if (down_) queue_.push_back({Raw::Release, position_});
}

void PointerInput::DoPress(Vec2 p) {
    // A press that arrives while another is still held first ends the earlier one at its last
    // position, so its handlers get their up or end event.
    if (down_) DoRelease(position_);
    down_ = true;
    dragging_ = false;
    position_ = p;
    event_ = PointerEvent{};
    event_.position = event_.pressPosition = p;
    SceneObject* hit = HitTest(p);
    event_.hit = hit;
    SceneObject* pressObj = FindHandlerObject<PointerDownHandler>(hit);
    // The press, click and drag targets are searched separately and may be different objects:
    // pressing a button inside a scroll view can click the button or drag the view.
    SceneObject* clickObj = FindHandlerObject<ClickHandler>(hit);
    event_.pressed = pressObj ? pressObj : clickObj;
    clickTarget_ = clickObj;
    dragTarget_ = FindHandlerObject<DragHandler>(hit);
    if (auto* h = FindHandler<PointerDownHandler>(hit)) h->OnPointerDown(event_);
}

void PointerInput::DoMove(Vec2 p) {
    const Vec2 delta = p - position_;
    position_ = p;
    frameDelta_ = frameDelta_ + delta;
    if (!down_) return;
    event_.position = p;
    event_.delta = delta;
    // The distance is measured from the press, not from the last move: from (100, 100) to (106,
    // 108) is exactly 10 and starts a drag whose first delta is (6, 8).
    if (!dragging_ && (p - event_.pressPosition).Length() >= kDragThreshold) {
        dragging_ = true;
        // Passing the threshold rules out a click even when nothing under the press can be
        // dragged.
        clickTarget_.Reset();
        if (SceneObject* d = dragTarget_.Get()) {
            event_.dragged = d;
            // The first drag event carries the whole movement since the press.
            event_.delta = p - event_.pressPosition;
            if (auto* h = FindHandler<DragHandler>(d)) {
                h->OnBeginDrag(event_);
                h->OnDrag(event_);
            }
        }
        // The begin step has already sent this movement through OnDrag; going on would apply it
        // twice.
        return;
    }
    if (dragging_)
        if (SceneObject* d = dragTarget_.Get())
            if (auto* h = FindHandler<DragHandler>(d)) h->OnDrag(event_);
}

void PointerInput::DoRelease(Vec2 p) {
    if (!down_) return;
    // A release at a new position counts as a move first, so the last stretch reaches OnDrag and
    // may itself start the drag.
    if (p.x != position_.x || p.y != position_.y) DoMove(p);
    down_ = false;
    releasedThisFrame_ = true;
    event_.position = p;
    event_.delta = {};
    SceneObject* hit = HitTest(p);
    event_.hit = hit;
    if (SceneObject* pressed = event_.pressed.Get())
        if (auto* h = FindHandler<PointerUpHandler>(pressed)) h->OnPointerUp(event_);
    if (dragging_) {
        // The drop comes before the end of the drag, so the target can accept the object before it
        // decides whether to return. The dragged ref is empty if the press found no drag handler.
        if (SceneObject* dropObj = FindHandlerObject<DropHandler>(hit))
            if (auto* h = FindHandler<DropHandler>(dropObj)) h->OnDrop(event_);
        if (SceneObject* d = dragTarget_.Get())
            if (auto* h = FindHandler<DragHandler>(d)) h->OnEndDrag(event_);
    } else if (SceneObject* c = clickTarget_.Get()) {
        // Handler objects are compared, not hit objects, so pressing one child of a button and
        // releasing over another still clicks it.
        if (FindHandlerObject<ClickHandler>(hit) == c)
            if (auto* h = FindHandler<ClickHandler>(c)) h->OnPointerClick(event_);
    }
    dragging_ = false;
    clickTarget_.Reset();
    dragTarget_.Reset();
}

}  // namespace engine
