/*
 * Runs a looping linear tween on the texture rectangle of the object's texture image while
 * enabled. Enabling remembers the rectangle and disabling restores it, so repeated cycles do not
 * drift.
 */
#include "engine/ui/TextureScroll.h"

#include <nlohmann/json.hpp>

#include "engine/anim/TweenService.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Widgets.h"

namespace engine {

const FieldTable& TextureScroll::Fields() {
    static const FieldTable table{
        Field<TextureScroll>{"offset", &TextureScroll::offset},
        Field<TextureScroll>{"duration", [](TextureScroll& t, const nlohmann::json& v) {
            t.duration = json_fields::ReadFloat(v, "duration");
            if (!(t.duration > 0)) throw json_fields::FieldError("\"duration\" must be above 0");
        }}};
    return table;
}

void TextureScroll::OnEnable() {
    auto* t = Object().GetComponent<TextureImage>();
    // Without a texture image running_ stays false, and OnDisable then leaves the object's tweens
    // alone.
    if (!t) return;
    start_ = t->uvRect;
    // Only the position moves: from x = 0 with offset (1, 0) the target is x = 1 at the same width
    // and height.
    const Rect to{start_.x + offset.x, start_.y + offset.y, start_.width, start_.height};
    Tree().Tweens().TextureRect(*t, to, duration).SetEase(Ease::Linear).SetLoops(true);
    running_ = true;
}

void TextureScroll::OnDisable() {
    if (!running_) return;
    running_ = false;
    // Stops the object's tweens and puts the texture back where it started.
    Tree().Tweens().Stop(Object(), false);
    if (auto* t = Object().GetComponent<TextureImage>()) t->SetUvRect(start_);
}

}  // namespace engine
