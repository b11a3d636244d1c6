// Scrolls the texture of a texture image endlessly: one looping tween moves its texture
// rectangle by `offset` every `duration` seconds. Whole-tile offsets loop without a seam.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TextureScroll : public ComponentOf<TextureScroll> {
public:
    static constexpr const char* kTypeName = "TextureScroll";
    Vec2 offset{1, 0};   // texture units per loop
    float duration = 4;  // seconds per loop
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect start_{};
    bool running_ = false;
};

}  // namespace engine
