/*
 * Implements canvas scaling, the setters of drawable widgets, button clicks and scrolling, along
 * with the tables that read their fields from JSON. The setters of the graphics write a field and
 * then call Changed, so code that writes a field directly does not give that notice. Scrolling
 * stores no position of its own: it is worked out from the layout of content and viewport whenever
 * it is asked for, and listeners receive that computed value.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace jf = json_fields;

// Fit takes the smaller ratio so the reference area stays wholly visible; Height ignores the
// width. For a screen of half the reference width and full reference height, Fit gives 0.5 and
// Height gives 1.
float Canvas::ScaleFor(Vec2 screen, Match match) {
    // A screen without area gives 1, which keeps the divisions in Fit finite.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    const float byHeight = screen.y / kReferenceResolution.y;
    if (match == Match::Height) return byHeight;
    return std::min(screen.x / kReferenceResolution.x, byHeight);
}

const FieldTable& Canvas::Fields() {
    static const FieldTable table{
        Field<Canvas>{"sortingOrder", &Canvas::sortingOrder},
        Field<Canvas>{"match",
                      [](Canvas& c, const nlohmann::json& v) {
                          const std::string m = jf::Read<std::string>(v, "match");
                          if (m == "fit") c.match = Match::Fit;
                          else if (m == "height") c.match = Match::Height;
                          else throw jf::FieldError("match must be \"fit\" or \"height\", not \"" + m + "\"");
                      }},
    };
    return table;
}

void Canvas::Fit(Vec2 screen) {
    if (fittedTo_ == screen && fitted_) return;  // unchanged: keep the frame clean for redraw-on-change
    fitted_ = true;
    fittedTo_ = screen;
    scaleFactor_ = ScaleFor(screen, match);
    SceneObject& o = Object();
    LayoutRect& l = o.MutableLayout();
    l.anchorMin = l.anchorMax = {0, 0};
    l.pivot = {0.5f, 0.5f};
    // The size is in canvas units, so that size times scale covers the screen: 2000 pixels at a
    // scale of 2 make 1000 units. A nested canvas gets this size too, but keeps its own position
    // and scale.
    l.sizeDelta = {screen.x / scaleFactor_, screen.y / scaleFactor_};
    if (!o.Parent()) {
        // A root canvas sits over the screen: its world space is screen pixels.
        l.anchoredPosition = {screen.x * 0.5f, screen.y * 0.5f, 0};
        o.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    }
}

void Graphic::SetAlpha(float a) {
    color.a = a;
    Changed();
}

void Graphic::SetColor(Color c) {
    color = c;
    Changed();
}

const FieldTable& Graphic::Fields() {
    // "alpha" comes after "color" so it can fade a given colour.
    static const FieldTable table{
        Field<Graphic>{"color", &Graphic::color},
        Field<Graphic>{"alpha", [](Graphic& g, const nlohmann::json& v) { g.color.a = jf::ReadFloat(v, "alpha"); }},
        Field<Graphic>{"raycastTarget", &Graphic::raycastTarget},
    };
    return table;
}

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    Changed();
}

void Image::SetMaterial(std::string path) {
    material = std::move(path);
    Changed();
}

const FieldTable& Image::Fields() {
    // The shared graphic fields are passed first, followed by those of the image itself.
    static const FieldTable table{Graphic::Fields(),
                                  {Field<Image>{"sprite", &Image::sprite}, Field<Image>{"highlight", &Image::highlight},
                                   Field<Image>{"material", &Image::material},
                                   Field<Image>{"preserveAspect", &Image::preserveAspect}}};
    return table;
}

void TextureImage::SetUvRect(Rect r) {
    uvRect = r;
    Changed();
}

const FieldTable& TextureImage::Fields() {
    static const FieldTable table{Graphic::Fields(), {Field<TextureImage>{"texture", &TextureImage::texture},
                                                      Field<TextureImage>{"uvRect", &TextureImage::uvRect},
                                                      Field<TextureImage>{"preserveAspect", &TextureImage::preserveAspect}}};
    return table;
}

void Label::SetText(std::string t) {
    // Setting the same text again returns before Changed, so callers may set a label every frame
    // without marking it as changed.
    if (t == text) return;
    text = std::move(t);
    Changed();
}

const FieldTable& Label::Fields() {
    static const FieldTable table{
        Graphic::Fields(),
        {Field<Label>{"text", &Label::text}, Field<Label>{"fontSize", &Label::fontSize}, Field<Label>{"wrap", &Label::wrap},
         Field<Label>{"bold", &Label::bold}, Field<Label>{"autoSize", &Label::autoSize},
         Field<Label>{"minFontSize", &Label::minFontSize}, Field<Label>{"outlineColor", &Label::outlineColor},
         Field<Label>{"align", [](Label& l, const nlohmann::json& v) {
             static const std::pair<const char*, TextAlign> names[] = {
                 {"top-left", TextAlign::TopLeft}, {"top", TextAlign::Top}, {"top-right", TextAlign::TopRight},
                 {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right},
                 {"bottom-left", TextAlign::BottomLeft}, {"bottom", TextAlign::Bottom},
                 {"bottom-right", TextAlign::BottomRight}};
             const std::string a = jf::Read<std::string>(v, "align");
             // The match is exact and case-sensitive; an unknown name throws rather than leaving
             // the old alignment in place unnoticed.
             for (auto& [n, align] : names)
                 if (a == n) { l.alignment = align; return; }
             throw jf::FieldError("unknown alignment \"" + a + "\"");
         }}}};
    return table;
}

void Button::OnPointerClick(PointerEvent&) {
    // A click on a button that is not interactable is swallowed here: the button was still found
    // as the click handler, so no ancestor receives it.
    if (interactable && IsActive()) Invoke();
}

const FieldTable& Button::Fields() {
    static const FieldTable table{Field<Button>{"interactable", &Button::interactable}};
    return table;
}

const FieldTable& HitSwitch::Fields() {
    static const FieldTable table{Field<HitSwitch>{"blocksHits", &HitSwitch::blocksHits}};
    return table;
}

// Looked up by name on each call, so the result follows changes in the tree; null when the
// viewport or the named object is not found.
SceneObject* ScrollView::Content() {
    SceneObject* v = Viewport();
    return v ? v->Find(contentName) : nullptr;
}

SceneObject* ScrollView::Viewport() {
    // An empty viewport name makes the scroll view's own object the viewport.
    return viewportName.empty() ? &Object() : Object().Find(viewportName);
}

Vec2 ScrollView::NormalizedPosition() {
    SceneObject* c = Content();
    SceneObject* v = Viewport();
    // The content must be a direct child of the viewport, since the arithmetic below compares its
    // position with the viewport's rectangle in one space.
    if (!c || !v || c->Parent() != v) return {0, 0};
    const Rect vr = v->LocalRect(), cr = c->LocalRect();
    const Vec3 cp = c->LocalPosition();
    const float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    // The distance from the content's low edge to the viewport's, divided by the hidden length.
    // With a viewport from -50 to 50 and content 300 wide centred at 0, the offset is -50 - (-150)
    // = 100 of 200 hidden units, so 0.5.
    const float offX = vr.x - (cp.x + cr.x), offY = vr.y - (cp.y + cr.y);
    // When the content is as long as the viewport nothing is hidden, and 0 is returned instead of
    // dividing by almost zero.
    return {std::fabs(hiddenX) < 1e-4f ? 0 : offX / hiddenX, std::fabs(hiddenY) < 1e-4f ? 0 : offY / hiddenY};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SceneObject* c = Content();
    SceneObject* v = Viewport();
    if (!c || !v || c->Parent() != v) return;
    const Rect vr = v->LocalRect(), cr = c->LocalRect();
    Vec3 cp = c->LocalPosition();
    // The inverse of NormalizedPosition: in its example, 0.5 gives -50 - 0.5 * 200 + 150 = 0. The
    // value is not clamped, and an axis that is switched off keeps its position.
    if (horizontal) cp.x = vr.x - p.x * (cr.width - vr.width) - cr.x;
    if (vertical) cp.y = vr.y - p.y * (cr.height - vr.height) - cr.y;
    c->SetLocalPosition(cp);
    Raise();
}

void ScrollView::Raise() {
    // Listeners get the position read back from the layout, which can differ from the requested
    // one on a switched-off axis.
    listeners_.Invoke(NormalizedPosition());
}

void ScrollView::OnDrag(PointerEvent& e) {
    if (!draggable) return;
    SceneObject* c = Content();
    if (!c) return;
    // Screen pixels to the content's parent units.
    float scale = 1;
    if (SceneObject* p = c->Parent()) {
        const Mat4 m = p->WorldMatrix();
        // The length of the parent's transformed x axis gives its scale whatever its rotation, and
        // serves both directions. At a scale of 2, a drag of 10 pixels moves the content 5 units.
        scale = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1]);
        // A parent scaled to almost nothing would blow up the division, so pixels are then taken
        // as units.
        if (scale < 1e-6f) scale = 1;
    }
    Vec3 cp = c->LocalPosition();
    if (horizontal) cp.x += e.delta.x / scale;
    if (vertical) cp.y += e.delta.y / scale;
    c->SetLocalPosition(cp);
    Raise();
}

const FieldTable& ScrollView::Fields() {
    static const FieldTable table{
        Field<ScrollView>{"content", &ScrollView::contentName}, Field<ScrollView>{"viewport", &ScrollView::viewportName},
        Field<ScrollView>{"horizontal", &ScrollView::horizontal}, Field<ScrollView>{"vertical", &ScrollView::vertical},
        Field<ScrollView>{"draggable", &ScrollView::draggable}};
    return table;
}

}  // namespace engine
