#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"

namespace engine {

namespace jf = json_fields;

float Canvas::ScaleFor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    const float lw = std::log2(screen.x / kReferenceResolution.x);
    const float lh = std::log2(screen.y / kReferenceResolution.y);
    return std::exp2(Lerp(lw, lh, 0.5f));
}

void Canvas::Load(const nlohmann::json& f) { jf::Optional(f, "sortingOrder", sortingOrder); }

void Canvas::Fit(Vec2 screen) {
    if (fittedTo_ == screen && fitted_) return;  // unchanged: keep the frame clean for redraw-on-change
    fitted_ = true;
    fittedTo_ = screen;
    scaleFactor_ = ScaleFor(screen);
    SceneObject& o = Object();
    LayoutRect& l = o.MutableLayout();
    l.anchorMin = l.anchorMax = {0, 0};
    l.pivot = {0.5f, 0.5f};
    l.sizeDelta = {screen.x / scaleFactor_, screen.y / scaleFactor_};
    if (!o.Parent()) {
        // A root canvas sits over the screen: its world space is screen pixels.
        l.anchoredPosition = {screen.x * 0.5f, screen.y * 0.5f, 0};
        o.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    }
}

void Graphic::SetAlpha(float a) {
    color.a = a;
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void Graphic::SetColor(Color c) {
    color = c;
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void Graphic::Load(const nlohmann::json& f) {
    jf::Optional(f, "color", color);
    if (f.contains("alpha")) color.a = jf::ReadFloat(f["alpha"], "alpha");
    jf::Optional(f, "raycastTarget", raycastTarget);
}

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void Image::SetMaterial(std::string path) {
    material = std::move(path);
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void Image::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    jf::Optional(f, "sprite", sprite);
    jf::Optional(f, "highlight", highlight);
    jf::Optional(f, "material", material);
    jf::Optional(f, "preserveAspect", preserveAspect);
}

void TextureImage::SetUvRect(Rect r) {
    uvRect = r;
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void TextureImage::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    jf::Optional(f, "texture", texture);
    jf::Optional(f, "uvRect", uvRect);
}

void Label::SetText(std::string t) {
    if (t == text) return;
    text = std::move(t);
    if (auto* w = Object().GetWorld()) w->MarkDirty();
}

void Label::Load(const nlohmann::json& f) {
    Graphic::Load(f);
    jf::Optional(f, "text", text);
    jf::Optional(f, "fontSize", fontSize);
    jf::Optional(f, "wrap", wrap);
    jf::Optional(f, "bold", bold);
    jf::Optional(f, "autoSize", autoSize);
    jf::Optional(f, "minFontSize", minFontSize);
    jf::Optional(f, "outlineColor", outlineColor);
    if (f.contains("align")) {
        static const std::pair<const char*, TextAlign> names[] = {
            {"top-left", TextAlign::TopLeft}, {"top", TextAlign::Top}, {"top-right", TextAlign::TopRight},
            {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right},
            {"bottom-left", TextAlign::BottomLeft}, {"bottom", TextAlign::Bottom},
            {"bottom-right", TextAlign::BottomRight}};
        std::string a;
        jf::Optional(f, "align", a);
        bool found = false;
        for (auto& [n, v] : names)
            if (a == n) { alignment = v; found = true; }
        if (!found) throw jf::FieldError("unknown alignment \"" + a + "\"");
    }
}

int Button::AddListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& p) { return p.first == id; }),
                     listeners_.end());
}

void Button::Invoke() {
    auto copy = listeners_;
    for (auto& [id, l] : copy) l();
}

void Button::OnPointerClick(PointerEvent&) {
    if (interactable && IsActive()) Invoke();
}

void Button::Load(const nlohmann::json& f) { jf::Optional(f, "interactable", interactable); }

void HitSwitch::Load(const nlohmann::json& f) { jf::Optional(f, "blocksHits", blocksHits); }

SceneObject* ScrollView::Content() {
    SceneObject* v = Viewport();
    return v ? v->Find(contentName) : nullptr;
}

SceneObject* ScrollView::Viewport() {
    return viewportName.empty() ? &Object() : Object().Find(viewportName);
}

Vec2 ScrollView::NormalizedPosition() {
    SceneObject* c = Content();
    SceneObject* v = Viewport();
    if (!c || !v || c->Parent() != v) return {0, 0};
    const Rect vr = v->LocalRect(), cr = c->LocalRect();
    const Vec3 cp = c->LocalPosition();
    const float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    const float offX = vr.x - (cp.x + cr.x), offY = vr.y - (cp.y + cr.y);
    return {std::fabs(hiddenX) < 1e-4f ? 0 : offX / hiddenX, std::fabs(hiddenY) < 1e-4f ? 0 : offY / hiddenY};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SceneObject* c = Content();
    SceneObject* v = Viewport();
    if (!c || !v || c->Parent() != v) return;
    const Rect vr = v->LocalRect(), cr = c->LocalRect();
    Vec3 cp = c->LocalPosition();
    if (horizontal) cp.x = vr.x - p.x * (cr.width - vr.width) - cr.x;
    if (vertical) cp.y = vr.y - p.y * (cr.height - vr.height) - cr.y;
    c->SetLocalPosition(cp);
    Raise();
}

int ScrollView::AddValueChangedListener(ValueListener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void ScrollView::RemoveValueChangedListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& p) { return p.first == id; }),
                     listeners_.end());
}

void ScrollView::Raise() {
    const Vec2 pos = NormalizedPosition();
    auto copy = listeners_;
    for (auto& [id, l] : copy) l(pos);
}

void ScrollView::OnDrag(PointerEvent& e) {
    if (!draggable) return;
    SceneObject* c = Content();
    if (!c) return;
    // Screen pixels to the content's parent units.
    float scale = 1;
    if (SceneObject* p = c->Parent()) {
        const Mat4 m = p->WorldMatrix();
        scale = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1]);
        if (scale < 1e-6f) scale = 1;
    }
    Vec3 cp = c->LocalPosition();
    if (horizontal) cp.x += e.delta.x / scale;
    if (vertical) cp.y += e.delta.y / scale;
    c->SetLocalPosition(cp);
    Raise();
}

void ScrollView::Load(const nlohmann::json& f) {
    jf::Optional(f, "content", contentName);
    jf::Optional(f, "viewport", viewportName);
    jf::Optional(f, "horizontal", horizontal);
    jf::Optional(f, "vertical", vertical);
    jf::Optional(f, "draggable", draggable);
}

}  // namespace engine
