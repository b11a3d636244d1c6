/*
 * Projects world points onto the screen, gives their depth, and finds the main camera of the
 * current tree. The isometric path takes a point relative to the camera's object, turns it by yaw,
 * tilts it by pitch, then scales and centres it for the current screen size; the screen path uses
 * the coordinates as they are.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace jf = json_fields;

namespace {
// A camera outside any tree falls back to the reference resolution.
Vec2 ScreenOf(const Camera& c) {
    SceneTree* w = c.Object().Tree();
    return w ? w->GetPlatform().GetDevice().screenSize : Canvas::kReferenceResolution;
}
}  // namespace

float Camera::EffectiveZoom() const { return zoom * Canvas::ScaleFor(ScreenOf(*this)); }

Vec2 Camera::EffectiveCenter() const {
    const Vec2 screen = ScreenOf(*this);
    const float k = Canvas::ScaleFor(screen);
    const Vec2 ref = Canvas::kReferenceResolution;
    // Only the offset from the reference middle is scaled, so a screenCenter at that middle lands
    // mid-screen at any size.
    return {screen.x * 0.5f + (screenCenter.x - ref.x * 0.5f) * k, screen.y * 0.5f + (screenCenter.y - ref.y * 0.5f) * k};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    if (projection == Projection::Screen) return w.xy();
    const Vec3 pivot = Object().WorldPosition();
    const Vec3 p = w - pivot;
    // World: x right, z forward, y up. Rotate about y by yaw, then tilt by pitch.
    const float cy = std::cos(yaw * kDegToRad), sy = std::sin(yaw * kDegToRad);
    const float x = p.x * cy - p.z * sy;
    const float z = p.x * sy + p.z * cy;
    const float cp = std::cos(pitch * kDegToRad), sp = std::sin(pitch * kDegToRad);
    // With yaw 0 and pitch 30, the offset (0, 2, 4) gives y = 2 * 0.866 + 4 * 0.5, about 3.73.
    const float y = p.y * cp + z * sp;
    const Vec2 c = EffectiveCenter();
    const float scale = EffectiveZoom();
    return {c.x + x * scale, c.y + y * scale};
}

// Must turn and tilt exactly as WorldToScreen does, as it yields the axis that one drops: the same
// offset gives 4 * 0.866 - 2 * 0.5, about 2.46.
float Camera::Depth(Vec3 w) const {
    if (projection == Projection::Screen) return -w.z;
    const Vec3 p = w - Object().WorldPosition();
    const float cy = std::cos(yaw * kDegToRad), sy = std::sin(yaw * kDegToRad);
    const float z = p.x * sy + p.z * cy;
    const float cp = std::cos(pitch * kDegToRad), sp = std::sin(pitch * kDegToRad);
    return z * cp - p.y * sp;
}

Camera* Camera::Main() {
    SceneTree* w = SceneTree::Current();
    if (!w) return nullptr;
    // Asked every frame of a throw; the answer changes only with the tree's shape.
    static uint64_t version = 0;
    static Ref<Camera> found;
    // Tree versions start at 1, so the first call always searches. A null answer is kept too.
    if (w->ShapeVersion() == version) return found.Get();
    version = w->ShapeVersion();
    found = nullptr;
    // Active cameras only; the first main one in tree order wins.
    for (Camera* c : w->FindComponents<Camera>(true))
        if (c->isMain) {
            found = c;
            break;
        }
    return found.Get();
}

const FieldTable& Camera::Fields() {
    static const FieldTable table{
        Field<Camera>{"projection", [](Camera& c, const nlohmann::json& v) {
            const std::string proj = jf::Read<std::string>(v, "projection");
            if (proj == "isometric") c.projection = Projection::Isometric;
            else if (proj == "screen") c.projection = Projection::Screen;
            else throw jf::FieldError("unknown projection \"" + proj + "\"");
        }},
        Field<Camera>{"main", &Camera::isMain}, Field<Camera>{"zoom", &Camera::zoom}, Field<Camera>{"yaw", &Camera::yaw},
        Field<Camera>{"pitch", &Camera::pitch}, Field<Camera>{"screenCenter", &Camera::screenCenter}};
    return table;
}

}  // namespace engine
