#include "game/board/SimpleAnimator.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace Tools {

void SimpleAnimator::InitFrames(std::vector<std::string> myFrames, bool PlayOnce) {
    frameArray = std::move(myFrames);
    SelfDestroy = PlayOnce;
}

void SimpleAnimator::Awake() {
    spriteRef = Object().GetComponent<engine::Image>();
    CurrentFrame = 0;
}

void SimpleAnimator::Update(float dt) {
    GetWorld().KeepAwake();  // its pictures change by the time counted here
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
