// Drawing a frame: the walk over the shown canvases and world sprites, clipping, and the
// choice between replaying what is kept and drawing again. Textures are in
// SdlRenderer_Textures.cpp, recorded draws and the still layer in SdlRenderer_Layers.cpp, each
// kind of picture in SdlRenderer_Widgets.cpp.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlDrawing.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"
#include "engine/world/World.h"

namespace engine {

using namespace sdl_drawing;

SdlRenderer::Groundwork::Groundwork(Resources& resources, const std::string& firstFrame)
    : text(std::make_unique<SdlText>(resources.Root().string())),
      keptTextures(PictureCache::DefaultFolder(log::ProgramName()),
                   "textures: cut, edges bled, converted, steps " + std::to_string(kPrepareSteps)) {
    if (firstFrame.empty()) return;
    keptTextures.ReadAhead(firstFrame);
    keptTextures.NoteReads(firstFrame);
}

SdlRenderer::Groundwork::Groundwork(Groundwork&&) noexcept = default;
SdlRenderer::Groundwork::~Groundwork() = default;

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform)
    : SdlRenderer(renderer, resources, platform, Groundwork(resources)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform, Groundwork groundwork)
    : renderer_(renderer), resources_(resources), platform_(platform),
      text_(std::move(groundwork.text)),
      pictures_(std::make_unique<SdlPictures>(resources, *text_)),
      keptTextures_(std::move(groundwork.keptTextures)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0)
            maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : info.max_texture_width);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || SDL_strcasecmp(info.name, "software") == 0;
    }
    opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (software_) {
        // Opaque pictures in the window's own format are plain memory copies for the software
        // renderer.
        const Uint32 f = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ARGB8888) opaqueFormat_ = f;
    }
}

SdlRenderer::~SdlRenderer() { ClearCaches(); }

double SdlRenderer::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SdlRenderer::OutOfTime() {
    if (deadline_ <= 0 || (continuing_ && !madeSome_) || SteadySeconds() < deadline_) return false;
    unfinished_ = true;
    return true;
}

const std::vector<PixelRect>& SdlRenderer::Draw(World& world, bool everything) {
    ++frame_;
    continuing_ = unfinished_;
    madeSome_ = false;
    unfinished_ = false;
    language_ = platform_.GetDevice().language;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    keptTextures_.NoteDrawnSize(outputWidth_, outputHeight_, world.Time());
    pictures_->NoteDrawnSize(outputWidth_, outputHeight_, world.Time());

    std::vector<std::pair<int, SceneObject*>> canvases;
    for (SceneObject* r : world.Roots())
        if (r->Shown())
            if (auto* c = r->GetComponent<Canvas>(); c && c->IsActive()) canvases.emplace_back(c->sortingOrder, r);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });

    camera_ = nullptr;
    for (SceneObject* r : world.Roots())
        if (r->Shown() && (camera_ = FindIsometricCamera(*r))) break;
    ops_.clear();
    if (!FirstDrawCoversOutput(canvases.empty() ? nullptr : canvases.front().second)) {
        owner_ = this;
        pieces_ = 0;
        Op clear;
        clear.kind = Op::Kind::Fill;
        clear.blend = SDL_BLENDMODE_NONE;
        clear.color = {0, 0, 0, 255};
        clear.target = {0, 0, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
        Record(clear);
    }
    DrawWorldSprites(world);
    viewports_.clear();
    clips_.clear();
    for (auto& [order, root] : canvases) DrawNode(*root, Mat4::Identity());
    if (unfinished_) {
        // Pictures still to make: the screen keeps what it shows until the frame is whole.
        drawn_.clear();
        return drawn_;
    }
    pending_ = {};

    // What differs from the screen: everything after a loss or a resize, else the changed draws.
    region_.SetOutput(outputWidth_, outputHeight_);
    region_.Clear();
    if (everything || !shownValid_) region_.AddAll();
    else region_.AddChanges(shown_, ops_, [](const Op& a, const Op& b) { return a.Same(b); });
    // A resampled copy is drawn whole or not at all: cut by a rectangle, SDL would sample it
    // from another starting point and leave a seam against the pixels around it.
    for (bool grew = true; grew && !region_.Empty();) {
        const int64_t area = region_.Area();
        const size_t count = region_.Rects().size();
        for (const Op& op : ops_)
            if (op.scaled) region_.Swallow(op.bounds);
        grew = region_.Area() != area || region_.Rects().size() != count;
    }
    // Past about half the screen one rectangle is cheaper to draw and present than many. A GPU's
    // back buffer holds nothing worth keeping after a present, unless it is kept.
    if (!region_.Empty() && (!KeepsFrame() || region_.Area() * 2 > int64_t{outputWidth_} * outputHeight_)) region_.AddAll();
    drawn_ = region_.Rects();
    // A whole redraw is drawn from the pieces alone, so it can stand as the reference.
    if (everything || (layerDraws_ > 0 && (layerWidth_ != outputWidth_ || layerHeight_ != outputHeight_))) {
        layerDraws_ = 0;
        stableRun_ = 0;
    }
    if (!region_.Empty() && !everything) UpdateLayer();
    Replay(drawn_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    shown_.swap(ops_);
    shownValid_ = true;
    for (Op& op : shown_) op.texture = nullptr;  // may be evicted below
    Trim();
    if (video_.texture && video_.lastUse != frame_) {
        // The video's screen has closed: its frame (2 MB in software) goes with it.
        SDL_DestroyTexture(video_.texture);
        video_ = {};
    }
    return drawn_;
}

Camera* SdlRenderer::FindIsometricCamera(SceneObject& o) {
    for (auto& c : o.Components())
        if (typeid(*c) == typeid(Camera) && c->IsActive())
            if (auto& camera = static_cast<Camera&>(*c); camera.projection == Camera::Projection::Isometric) return &camera;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (SceneObject* child = o.Child(i); child->Shown())
            if (Camera* found = FindIsometricCamera(*child)) return found;
    return nullptr;
}

bool SdlRenderer::FirstDrawCoversOutput(SceneObject* canvas) {
    if (!canvas) return false;
    if (camera_) return false;
    // The first graphic drawn, depth-first.
    const Graphic* first = nullptr;
    canvas->Walk([&](SceneObject& o) {
        for (auto& c : o.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsActive()) { first = g; return false; }
        return true;
    }, true);
    // An opaque picture, or an opaque picture repeated (the sky), over all of the output.
    auto* image = dynamic_cast<const Image*>(first);
    auto* repeated = dynamic_cast<const TextureImage*>(first);
    if (image && (image->sprite.empty() || image->preserveAspect || image->color.a < 0.999f)) return false;
    if (repeated && (repeated->texture.empty() || repeated->color.a < 0.999f || !(repeated->uvRect.width > 0) ||
                     !(repeated->uvRect.height > 0)))
        return false;
    if (!image && !repeated) return false;
    const SceneObject& o = first->Object();
    // Inside a scroll view it may be clipped to less than the screen.
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->IsActive()) return false;
    const Mat4 m = o.WorldMatrix();
    if (!IsAxisAligned(m)) return false;
    Vec3 c[4];
    o.WorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    if (x0 > 0.5f || y0 > 0.5f || x1 < static_cast<float>(outputWidth_) - 0.5f || y1 < static_cast<float>(outputHeight_) - 0.5f) return false;
    const Rect r = o.LocalRect();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    if (image) {
        const Texture* tex = Picture(image, image->sprite, r.width * sx, r.height * sy, image->color, true);
        return tex->texture && tex->opaque && tex->part == Rect{0, 0, 1, 1};
    }
    // The copies of a repeated picture fill its rectangle; asked for as DrawTextureImage asks.
    Rect uv = repeated->uvRect;
    if (repeated->preserveAspect && r.height > 0)
        if (auto natural = pictures_->NaturalSize(repeated->texture); natural && natural->x > 0 && natural->y > 0)
            uv.width = r.width / (r.height / uv.height * natural->x / natural->y);
    if (!(uv.width > 0) || static_cast<long>(std::ceil(uv.x + uv.width) - std::floor(uv.x)) *
                                   static_cast<long>(std::ceil(uv.y + uv.height) - std::floor(uv.y)) > kMaxTiles)
        return false;
    const Texture* tex = Picture(repeated, repeated->texture, r.width / uv.width * sx, r.height / uv.height * sy, repeated->color, false);
    return tex->texture && tex->opaque;
}

void SdlRenderer::DrawNode(SceneObject& o, const Mat4& parentWorld) {
    if (!o.Shown()) return;
    // The world matrix built on the way down: asking each object for its own walks its parents.
    const Mat4 m = parentWorld * o.LocalMatrix();
    // Exact types: the drawn components are final, and a type compare is several times cheaper
    // than a cast, on every component of every shown object, every frame.
    for (auto& c : o.Components())
        if (typeid(*c) == typeid(ScrollView) && c->IsActive())
            if (SceneObject* v = static_cast<ScrollView&>(*c).Viewport()) viewports_.push_back(v);
    const bool clipped = std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end();
    if (clipped) PushClip(o);
    for (auto& c : o.Components()) {
        if (!c->IsActive()) continue;
        owner_ = c.get();
        pieces_ = 0;
        const std::type_info& type = typeid(*c);
        if (type == typeid(Image)) DrawImage(static_cast<const Image&>(*c), m);
        else if (type == typeid(Label)) DrawLabel(static_cast<const Label&>(*c), m);
        else if (type == typeid(TextureImage)) DrawTextureImage(static_cast<const TextureImage&>(*c), m);
        else if (type == typeid(VideoSurface)) DrawVideo(static_cast<VideoSurface&>(*c), m);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawNode(*o.Child(i), m);
    if (clipped) PopClip();
}

void SdlRenderer::PushClip(const SceneObject& viewport) {
    Vec3 c[4];
    viewport.WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    ClipRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(static_cast<float>(outputHeight_) - y1)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(static_cast<float>(outputHeight_) - y0)) - r.y;
    if (!clips_.empty()) {  // nested viewports: the intersection
        const ClipRect& p = clips_.back();
        const int nx0 = std::max(r.x, p.x), ny0 = std::max(r.y, p.y);
        const int nx1 = std::min(r.x + r.w, p.x + p.w), ny1 = std::min(r.y + r.h, p.y + p.h);
        r = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0)};
    }
    clips_.push_back(r);
}

void SdlRenderer::PopClip() { clips_.pop_back(); }

}  // namespace engine
