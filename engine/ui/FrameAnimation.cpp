/*
 * Lists the pictures of a folder when enabled and steps through them with a repeating timer,
 * handing each path to the image on the same object. Enabling starts again at frame 0, and
 * disabling stops the timer. An empty folder is reported and starts no timer.
 */
#include "engine/ui/FrameAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLog.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Widgets.h"

namespace engine {

const FieldTable& FrameAnimation::Fields() {
    static const FieldTable table{
        Field<FrameAnimation>{"frames", &FrameAnimation::frames},
        Field<FrameAnimation>{"fps", [](FrameAnimation& a, const nlohmann::json& v) {
            a.fps = json_fields::ReadFloat(v, "fps");
            // Written as a negated comparison so that NaN is refused too; OnEnable divides by this
            // value.
            if (!(a.fps > 0)) throw json_fields::FieldError("\"fps\" must be above 0");
        }},
        Field<FrameAnimation>{"loop", &FrameAnimation::loop}};
    return table;
}

void FrameAnimation::OnEnable() {
    paths_ = Tree().GetResources().List(frames, Resources::PictureExtensions());
    if (paths_.empty()) {
        ReportAssetOnce("frames:" + frames, "animation on \"" + Object().Name() + "\": no pictures under " + frames);
        return;
    }
    current_ = 0;
    Show(0);
    // The timer holds a ref, not a bare pointer, so a tick after the component is gone does
    // nothing.
    Ref<FrameAnimation> self(this);
    timer_ = Tree().Timers().Every(1.0f / fps, [self] {
        FrameAnimation* a = self.Get();
        if (!a || !a->IsActive() || a->paths_.empty()) return;
        const int n = static_cast<int>(a->paths_.size());
        if (!a->loop && a->current_ == n - 1) {
            a->Tree().Timers().Stop(a->timer_);
            return;
        }
        // With 4 frames, 3 is followed by (3 + 1) % 4 = 0; without looping the check above stops
        // at 3.
        a->Show((a->current_ + 1) % n);
    }, {}, &Object());
}

void FrameAnimation::OnDisable() {
    if (timer_) Tree().Timers().Stop(timer_);
    timer_ = 0;
}

void FrameAnimation::Show(int index) {
    current_ = index;
    if (auto* image = Object().GetComponent<Image>()) image->SetSprite(paths_[static_cast<size_t>(index)]);
}

}  // namespace engine
