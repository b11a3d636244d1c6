/*
 * Each enable cancels the scroll still running, jumps to the top (y = 1) and starts a linear tween
 * to the bottom (y = 0).
 */
#include "game/frontend/ScrollCredits.h"

#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

void ScrollCredits::OnEnable() {
    auto* view = Object().FindComponent<engine::ScrollView>();
    if (!view) return;
    engine::TweenService& tweens = GetWorld().Tweens();
    tweens.Stop(view->Object());  // a reopening starts again from the top
    view->SetNormalizedPosition({0, 1});
    tweens.ScrollPosition(*view, {0, 0}, kSeconds).SetEase(engine::Ease::Linear);
}
