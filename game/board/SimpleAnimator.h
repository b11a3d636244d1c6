// A flip-book on its object's image: one picture of the list every FrameRate seconds, looping or
// played once. The buy, rent and get-paid panels animate a building with it; the customisation
// screen plays one-shot animations. Callers add it to an object with an image and call InitFrames.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace Tools {

class SimpleAnimator : public engine::ComponentOf<SimpleAnimator> {
public:
    static constexpr const char* kTypeName = "SimpleAnimator";

    std::vector<std::string> frameArray;  // resource paths of the pictures
    int CurrentFrame = 0;
    float Timer = 0;
    float FrameRate = 0.1f;  // seconds per picture
    bool SelfDestroy = false;
    engine::Ref<engine::Image> spriteRef;

    void InitFrames(std::vector<std::string> myFrames, bool PlayOnce);

protected:
    void Awake() override;
    void Update(float dt) override;
};

}  // namespace Tools
