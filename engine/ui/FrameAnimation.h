// Plays the pictures under one resource folder as the frames of an animation on the image of
// its object, in their stored order, at a fixed rate of game time. Runs on the timer service,
// so a still frame costs nothing between changes.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/scene/Component.h"

namespace engine {

class FrameAnimation : public ComponentOf<FrameAnimation> {
public:
    static constexpr const char* kTypeName = "FrameAnimation";
    std::string frames;  // resource folder, e.g. "Sprites/Gallery/Ball"
    float fps = 8;
    bool loop = true;
    const std::vector<std::string>& FramePaths() const { return paths_; }
    int CurrentFrame() const { return current_; }
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int index);
    std::vector<std::string> paths_;
    int current_ = 0;
    TimerService::TimerId timer_ = 0;
};

}  // namespace engine
