// Draws a world with an SDL renderer: world sprites through the shown isometric camera (far to
// near), then every shown root canvas in sorting order, depth-first in child order. Pictures
// and texts become textures cached by what they show and the pixel size they are drawn at
// (sizes rounded up to steps of about 9%, so an animated scale reuses a few textures), and
// evicted least-recently-used past a memory budget. Called by the backend once per redraw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/RgbaImage.h"
#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class World;
class SceneObject;
class Image;
class TextureImage;
class Label;
class Resources;
class Platform;
class SdlPictures;
class SdlText;

class SdlRenderer {
public:
    static constexpr size_t kTextureBudgetBytes = size_t{160} << 20;

    SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the frame and draws the world; the caller presents.
    void Draw(World& world);
    // Drops every texture (the GPU lost them, or assets changed).
    void ClearCaches();
    size_t TextureBytes() const { return bytes_; }
    size_t TextureCount() const { return textures_.size(); }
    // The pixel size a picture drawn at `pixels` is rasterised at.
    static int SizeStep(float pixels);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (an empty text)
        int width = 0, height = 0;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    struct ClipRect {
        int x, y, w, h;
    };
    const Texture* Picture(const std::string& path, float pixelWidth, float pixelHeight);
    const Texture* Upload(const std::string& key, RgbaImage image);
    void Trim();
    void DrawWorldSprites(World& world);
    void DrawNode(SceneObject& o);
    void DrawImage(const Image& image);
    void DrawTextureImage(const TextureImage& t);
    void DrawLabel(const Label& label);
    // The part (u0, v0)-(u1, v1) of a texture (v from the top; null: a plain colour) over the
    // local rectangle r of an object with world matrix m.
    void DrawQuad(const Texture* tex, const Mat4& m, Rect r, Rect uv, Color color, bool additive = false,
                  bool snapToPixels = false);
    // The same through four screen corners (SDL coordinates): bottom-left, top-left, top-right,
    // bottom-right.
    void DrawCorners(const Texture* tex, const Vec2 corners[4], Rect uv, Color color);
    void PushClip(const SceneObject& viewport);
    void PopClip();

    SDL_Renderer* renderer_;
    Resources& resources_;
    Platform& platform_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlPictures> pictures_;
    std::unordered_map<std::string, Texture> textures_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    int maxTextureSize_ = 4096;
    std::string language_;
    std::vector<const SceneObject*> viewports_;
    std::vector<ClipRect> clips_;
};

}  // namespace engine
