#include "game/board/SimpleAnimator.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"

namespace Tools {

namespace jf = engine::json_fields;

void SimpleAnimator::InitFrames(std::vector<std::string> myFrames, bool PlayOnce) {
    frameArray = std::move(myFrames);
    SelfDestroy = PlayOnce;
}

void SimpleAnimator::Load(const nlohmann::json& f) {
    if (f.contains("frames")) {
        if (!f["frames"].is_array()) throw jf::FieldError("\"frames\" must be a list of picture paths");
        frameArray.clear();
        for (const auto& p : f["frames"]) {
            if (!p.is_string()) throw jf::FieldError("\"frames\" must be a list of picture paths");
            frameArray.push_back(p.get<std::string>());
        }
    }
    if (f.contains("framesPath")) {
        if (!f["framesPath"].is_string()) throw jf::FieldError("\"framesPath\" must be a resource path");
        framesPath_ = f["framesPath"].get<std::string>();
    }
    jf::Optional(f, "playOnce", SelfDestroy);
    jf::Optional(f, "frameRate", FrameRate);
    if (FrameRate <= 0) throw jf::FieldError("\"frameRate\" must be above 0");
}

void SimpleAnimator::Awake() {
    spriteRef = Object().GetComponent<engine::Image>();
    CurrentFrame = 0;
    if (!framesPath_.empty())
        frameArray = GetWorld().GetResources().List(framesPath_, engine::Resources::PictureExtensions());
}

void SimpleAnimator::Update(float dt) {
    Timer += dt;
    // One picture per rendered frame at most, however long the frame was.
    if (Timer < FrameRate) return;
    Timer -= FrameRate;
    ++CurrentFrame;
    if (CurrentFrame >= 0 && CurrentFrame < static_cast<int>(frameArray.size())) {
        if (engine::Image* image = spriteRef.Get()) image->SetSprite(frameArray[static_cast<size_t>(CurrentFrame)]);
    } else if (SelfDestroy) {
        Object().RemoveComponent(this);
    } else {
        CurrentFrame = 0;
    }
}

}  // namespace Tools
