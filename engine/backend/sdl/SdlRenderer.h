// Draws a world with an SDL renderer: world sprites through the shown isometric camera (far to
// near), then every shown root canvas in sorting order, depth-first in child order. Pictures
// and texts become textures cached by what they show and the pixel size they are drawn at
// (sizes rounded up to steps of about 9%, so an animated scale reuses a few textures), and
// evicted least-recently-used past a memory budget; each is also kept on disk as it was uploaded
// (PictureCache), so a later start or a screen drawn again reads it back instead of making it.
// Called by the backend once per frame.
//
// Each frame is first written down as a list of draws and compared with the last one: only the
// rectangles where the two differ are drawn again (the rest of the screen still holds the last
// frame), and nothing at all when they are the same. Opaque pictures and fills are copied
// without blending. With the software renderer, when the draws at the bottom (sky, ground,
// board, dimming) stand still for a few frames while something above them moves, they are drawn
// once into a picture of the screen, and a changed rectangle starts from a copy of it.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/PictureCache.h"
#include "engine/assets/RgbaImage.h"
#include "engine/core/Math.h"
#include "engine/render/DirtyRegion.h"

namespace engine {

class World;
class SceneObject;
class Image;
class TextureImage;
class Label;
class VideoSurface;
class Camera;
class Resources;
class Platform;
class SdlPictures;
class SdlText;

class SdlRenderer {
public:
    static constexpr size_t kTextureBudgetBytes = size_t{16} << 20;

    // What a renderer reads from the disk before it draws, made without one, so a window can
    // make it while its graphics libraries load: the fonts, and the folder of kept textures with
    // those the first frame read last time read ahead (the list `firstFrame`, noted again for
    // the next start; none when empty).
    struct Groundwork {
        explicit Groundwork(Resources& resources, const std::string& firstFrame = {});
        Groundwork(Groundwork&&) noexcept;
        ~Groundwork();
        std::unique_ptr<SdlText> text;
        PictureCache keptTextures;
    };
    SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform);
    SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform, Groundwork groundwork);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws what changed in the world since the last Draw, or all of it; returns the
    // rectangles drawn (none when the screen already shows the world). The caller presents them.
    const std::vector<PixelRect>& Draw(World& world, bool everything = false);
    // Pictures and texts are made within a time: new ones are begun only before `deadline`
    // (seconds on the steady clock; 0, the default, makes them all at once), a large drawing a
    // band at a time. A Draw that runs out of time leaves its frame unfinished: it draws and
    // returns nothing, the screen keeps the last whole frame, and the next Draw of the same world
    // goes on where it stopped, so nothing half-made is ever shown.
    void SetDeadline(double deadline) { deadline_ = deadline; }
    bool Unfinished() const { return unfinished_; }
    static double SteadySeconds();
    // Drops every texture (the GPU lost them, or assets changed); the next Draw draws everything.
    void ClearCaches();
    // The first frame is on the screen: the kept textures it read are listed for the next start
    // to read ahead (PictureCache::NoteReads began the list).
    void FirstFrameShown() { keptTextures_.SaveReadList(); }
    // True when the output keeps its pixels after a present (SDL's software renderer draws into
    // the window's own memory; a GPU's buffer when told it is kept), so a frame may redraw and
    // present only what changed; elsewhere every changed frame is drawn whole.
    bool KeepsFrame() const { return software_ || gpuKeepsFrame_; }
    void SetGpuKeepsFrame(bool kept) { gpuKeepsFrame_ = kept; }
    // True when it draws into the window's own memory (SDL's software renderer).
    bool Software() const { return software_; }
    // Draw calls made by the last Draw, for tests and diagnostics.
    size_t LastDrawCalls() const { return drawCalls_; }
    // How many draws from the bottom the still layers' picture holds (0: none).
    size_t LayerDraws() const { return layerDraws_; }
    // At least this many still draws, under something that moved this many frames in a row.
    static constexpr size_t kMinLayerDraws = 4;
    static constexpr int kFramesBeforeLayer = 3;
    size_t TextureBytes() const { return bytes_; }
    size_t TextureCount() const { return textures_.size(); }
    // The pixel size a picture drawn at `pixels` is rasterised at: rounded up to steps of about
    // 9%, or to the exact pixel with the software renderer, whose unscaled copies are several
    // times faster than its scaled ones.
    static int SizeStep(float pixels, bool exact = false);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (an empty text)
        int width = 0, height = 0;
        size_t bytes = 0;
        uint64_t lastUse = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
        Rect part{0, 0, 1, 1};  // the part of the picture kept (fractions, from the top left)
        PixelRect core;         // a fully opaque rectangle inside a picture that is not (texels)
        uint64_t id = 0;        // never reused, so a draw list names what it showed
    };
    // One draw of a frame, written down before anything is drawn.
    struct Op {
        enum class Kind : uint8_t { Fill, Copy, Geometry };
        DrawKey key;
        PixelRect bounds;  // every pixel it may touch
        Kind kind = Kind::Fill;
        bool scaled = false;   // a resampled copy, whose pixels depend on where it is clipped
        bool clipped = false;  // inside a scroll viewport
        bool wholeSource = true;
        bool opaqueTexels = false;  // its texture's every pixel is opaque
        int flip = 0;
        SDL_BlendMode blend{};
        SDL_Color color{};
        uint64_t textureId = 0;
        SDL_Texture* texture = nullptr;  // valid only during the Draw that wrote it down
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_Rect clip{};
        SDL_Vertex corners[4]{};
        // Puts the same pixels down as `o`, given the same bounds.
        bool Same(const Op& o) const;
    };
    struct ClipRect {
        int x, y, w, h;
    };
    // With the software renderer a tint other than white is multiplied into the pixels (its
    // colour-modulated copies are several times slower); elsewhere the GPU tints for free.
    // With crop, fully transparent margins are cut off the texture (Texture::part says what is
    // left), so neither renderer spends time on pixels that show nothing.
    // `who` (the component drawing it) remembers what it was given, so a picture drawn as it was
    // last frame is found without building its key.
    const Texture* Picture(const void* who, const std::string& path, float pixelWidth, float pixelHeight, Color bakedTint,
                           bool crop);
    bool BakesTint(Color c) const { return software_ && (c.r < 0.999f || c.g < 0.999f || c.b < 0.999f); }
    // A picture made ready for a texture: cut to what it shows (cutX, cutY in the full picture's
    // pixels), its edges bled, in the texture's format. Pictures are kept on disk in this form,
    // so a start-up only reads them back. Raise kPrepareSteps whenever Prepare changes.
    static constexpr int kPrepareSteps = 1;
    struct Prepared {
        RgbaImage pixels;
        Uint32 format = 0;
        bool opaque = false;
        int cutX = 0, cutY = 0, fullWidth = 0, fullHeight = 0;
        std::string Note() const;
        static std::optional<Prepared> FromNote(RgbaImage pixels, const std::string& note);
    };
    Prepared Prepare(RgbaImage image, bool crop) const;
    const Texture* Create(const std::string& key, Prepared prepared);
    const Texture* Upload(const std::string& key, RgbaImage image, bool crop = false);
    // True when the first thing drawn is an opaque picture over the whole output, so the frame
    // needs no clearing.
    bool FirstDrawCoversOutput(SceneObject* firstCanvas);
    void Trim();
    // The first active isometric camera in `o` and below it, in tree order (o is shown).
    static Camera* FindIsometricCamera(SceneObject& o);
    // Drops the least recently drawn textures this frame has not drawn: until `keep` bytes are
    // left, or before `adding` more, until they fit the budget.
    void Evict(size_t keep);
    void MakeRoom(size_t adding);
    // RGBA bytes to the texture's format, in place.
    static void ToTextureFormat(RgbaImage& image, Uint32 format);
    void DrawWorldSprites(World& world);
    // m: the object's world matrix.
    void DrawNode(SceneObject& o, const Mat4& parentWorld);
    void DrawImage(const Image& image, const Mat4& m);
    void DrawTextureImage(const TextureImage& t, const Mat4& m);
    void DrawLabel(const Label& label, const Mat4& m);
    void DrawVideo(VideoSurface& surface, const Mat4& m);
    // The part (u0, v0)-(u1, v1) of a texture (v from the top; null: a plain colour) over the
    // local rectangle r of an object with world matrix m.
    void DrawQuad(const Texture* tex, const Mat4& m, Rect r, Rect uv, Color color, bool additive = false,
                  bool snapToPixels = false);
    // The same through four screen corners (SDL coordinates): bottom-left, top-left, top-right,
    // bottom-right.
    void DrawCorners(const Texture* tex, const Vec2 corners[4], Rect uv, Color color, SDL_BlendMode blend);
    void PushClip(const SceneObject& viewport);
    void PopClip();
    // True when the local rectangle r of an object with world matrix m lies wholly outside the
    // output or the scroll viewport it is in, with room to spare for rounding and filtering:
    // nothing of it would be drawn, so its picture needs no texture yet (a board scrolled out
    // of sight, say).
    bool OutOfSight(const Mat4& m, const Rect& r) const;
    // The corners of the local rectangle r in output pixels (y down): bottom-left, top-left,
    // top-right, bottom-right.
    void OutputCorners(const Mat4& m, const Rect& r, Vec2 p[4]) const;
    // Writes down a draw for the current owner.
    void Record(Op op);
    // The same for a copy of `tex` (texels to as many pixels): with the software renderer, cut
    // in its opaque middle, copied, and the edges around it, blended.
    void RecordCopy(const Op& op, const Texture& tex);
    // Draws one draw within `clip`, the clip rectangle already set on the renderer.
    void Issue(const Op& op, const PixelRect& clip);

    void Replay(const std::vector<PixelRect>& rects);
    // Keeps the still layers' picture up to date (dropped when one of them changes).
    void UpdateLayer();

    SDL_Renderer* renderer_;
    Resources& resources_;
    Platform& platform_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlPictures> pictures_;
    PictureCache keptTextures_;
    std::unordered_map<std::string, Texture> textures_;
    uint64_t generation_ = 0;  // moves on whenever a texture is dropped
    struct Lookup {
        std::string path, language;
        int width = 0, height = 0;
        uint32_t tint = 0;
        bool byLanguage = false;
        uint64_t generation = 0;
        Texture* texture = nullptr;
    };
    struct LookupKeyHash {
        size_t operator()(const std::pair<const void*, bool>& k) const { return std::hash<const void*>()(k.first) ^ k.second; }
    };
    std::unordered_map<std::pair<const void*, bool>, Lookup, LookupKeyHash> lookups_;
    struct LabelLookup {
        std::string text;
        int basePx = 0, wrapW = 0, boxW = 0, boxH = 0;
        float minPx = 0;
        bool bold = false, autoSize = false;
        int h = 0;
        bool baked = false;
        SDL_Color color{}, outline{};
        uint64_t generation = 0;
        Texture* texture = nullptr;
    };
    std::unordered_map<const Label*, LabelLookup> labels_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    int maxTextureSize_ = 4096;
    bool software_ = false;         // exact sizes, baked tints, opaque pictures in the window's format
    bool gpuKeepsFrame_ = false;
    uint32_t opaqueFormat_ = 0;     // pixel format of opaque textures
    std::string language_;
    Camera* camera_ = nullptr;  // this frame's board camera, if one shows
    std::vector<const SceneObject*> viewports_;
    std::vector<ClipRect> clips_;
    uint64_t nextTextureId_ = 0;
    const void* owner_ = nullptr;  // whose draws are being written down, and how many so far
    uint32_t pieces_ = 0;
    std::vector<Op> ops_, shown_;  // this frame's draws, and those on the screen
    bool shownValid_ = false;
    DirtyRegion region_;
    std::vector<PixelRect> drawn_;
    size_t drawCalls_ = 0;
    SDL_Texture* layer_ = nullptr;  // the still layers, drawn once
    int layerWidth_ = 0, layerHeight_ = 0;
    size_t layerDraws_ = 0;
    int stableRun_ = 0;
    struct VideoTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        const VideoSurface* surface = nullptr;
        int64_t number = -1;
        uint64_t id = 0;
        uint64_t lastUse = 0;  // the frame that last drew it
    };
    VideoTexture video_;
    double deadline_ = 0;
    bool unfinished_ = false;
    // A Draw that goes on with an unfinished frame makes at least one thing, however late it is,
    // so a frame always comes to be whole.
    bool continuing_ = false;
    bool madeSome_ = false;
    Texture none_;  // what a picture not made in time draws: nothing
    struct Rasterised {
        std::string key;  // a picture made in time but not yet a texture
        RgbaImage image;
    };
    Rasterised pending_;
    // True when this frame has no time left for a new picture (and the frame is then unfinished):
    // past the deadline, unless it goes on with an unfinished frame and has made nothing yet.
    bool OutOfTime();
};

}  // namespace engine
