// The tween service's tweens of widgets, kept with the widgets they drive.
#include "engine/anim/TweenService.h"

#include "engine/ui/Widgets.h"

namespace engine {

namespace {
// Numbering starts at kWidgetChannels, and both scroll tweens share kScroll.
enum WidgetChannel { kAlpha = TweenService::kWidgetChannels, kScroll, kTexRect };
}  // namespace

// The start value is read at the time of the call. The setter goes through a ref, so a graphic
// destroyed during the tween is skipped.
Tween& TweenService::Alpha(Graphic& g, float to, float d) {
    const float a = g.color.a;
    Ref<Graphic> r(&g);
    return Add(&g.Object(), kAlpha, 1, &a, &to, d, [r](const float* v) { if (auto* x = r.Get()) x->SetAlpha(v[0]); });
}

Tween& TweenService::ScrollPosition(ScrollView& s, Vec2 to, float d) {
    const Vec2 f = s.NormalizedPosition();
    const float a[2] = {f.x, f.y}, b[2] = {to.x, to.y};
    Ref<ScrollView> r(&s);
    return Add(&s.Object(), kScroll, 2, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetNormalizedPosition({v[0], v[1]}); });
}

// Animates one value through the horizontal setter, where ScrollPosition drives both axes.
Tween& TweenService::ScrollPositionX(ScrollView& s, float to, float d) {
    const float a = s.NormalizedPosition().x;
    Ref<ScrollView> r(&s);
    return Add(&s.Object(), kScroll, 1, &a, &to, d, [r](const float* v) { if (auto* x = r.Get()) x->SetHorizontalPosition(v[0]); });
}

// The rectangle travels as x, y, width and height; both arrays and the setter must keep that
// order.
Tween& TweenService::TextureRect(TextureImage& t, Rect to, float d) {
    const Rect f = t.uvRect;
    const float a[4] = {f.x, f.y, f.width, f.height}, b[4] = {to.x, to.y, to.width, to.height};
    Ref<TextureImage> r(&t);
    return Add(&t.Object(), kTexRect, 4, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetUvRect({v[0], v[1], v[2], v[3]}); });
}

}  // namespace engine
