#include "game/money/MoneyDrag.h"

#include "engine/anim/TweenService.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/money/PaymentScreen.h"
#include "game/screens/UIManager.h"

namespace Tools {

void MoneyDrag::Awake() {
    if (engine::SceneObject* canvas = GetWorld().Find("UICanvas")) MainCanvas = canvas->GetComponent<engine::Canvas>();
    myTransform = &Object();
    myCanGroup = Object().GetComponent<engine::HitSwitch>();
    const engine::Vec3 p = Object().AnchoredPosition();
    startPos = {p.x, p.y};
}

void MoneyDrag::OnBeginDrag(engine::PointerEvent&) {
    engine::SceneObject& bill = Object();
    // A bill still flying in from the wallet (or gliding back) is picked up from its slot.
    GetWorld().Tweens().Stop(bill, true);
    dragging_ = true;
    if (engine::HitSwitch* hits = myCanGroup.Get()) hits->blocksHits = false;
    const engine::Vec3 p = bill.AnchoredPosition();
    startPos = {p.x, p.y};
    // Carried over the other bills: its slot and the bill itself come to the front.
    if (engine::SceneObject* slot = bill.Parent()) slot->SetAsLastSibling();
    bill.SetAsLastSibling();
    if (payments) {
        payments->Screens().Sound().PlaySFX("MoneyPaperDollar");
        payments->HidePointer();
    }
}

void MoneyDrag::OnDrag(engine::PointerEvent& e) {
    if (!dragging_) return;
    engine::Canvas* canvas = MainCanvas.Get();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    engine::SceneObject& bill = Object();
    const engine::Vec3 p = bill.AnchoredPosition();
    bill.SetAnchoredPosition(engine::Vec2{p.x + e.delta.x * kReach / scale, p.y + e.delta.y * kReach / scale});
}

void MoneyDrag::OnEndDrag(engine::PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (engine::HitSwitch* hits = myCanGroup.Get()) hits->blocksHits = true;
    engine::SceneObject& bill = Object();
    // A bill the bank took is already on its way out at the end of this frame.
    if (bill.DestroyPending()) return;
    GetWorld().Tweens().AnchorPos(bill, startPos, kReturnSeconds).SetEase(engine::Ease::OutQuad);
}

}  // namespace Tools
