#include "game/money/BankDrop.h"

#include "engine/anim/TweenService.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "game/money/PaymentScreen.h"

namespace Tools {

void BankDrop::Awake() { restScale_ = Object().LocalScale(); }

void BankDrop::OnDrop(engine::PointerEvent& e) {
    engine::SceneObject* dropped = e.dragged.Get();
    if (!dropped || dropped->DestroyPending()) return;
    dropped->Destroy();
    engine::SceneObject& bank = Object();
    engine::TweenService& tweens = GetWorld().Tweens();
    // Swells from its resting size, not from the size an earlier swell left it at, so two quick
    // drops never leave the bank bigger than it was.
    const engine::Vec3 rest = restScale_;
    const engine::Vec3 big{rest.x + kSwell, rest.y + kSwell, rest.z + kSwell};
    engine::Ref<engine::SceneObject> ref(&bank);
    Managers::PaymentScreen* ui = payments;
    tweens.Scale(bank, big, kSwellSeconds).SetEase(engine::Ease::InSine).OnComplete([ref, rest, ui] {
        engine::SceneObject* b = ref.Get();
        if (!b) return;
        b->GetWorld()->Tweens().Scale(*b, rest, kSwellSeconds).SetEase(engine::Ease::InSine).OnComplete([ui] {
            if (ui) ui->ProcessBankPayment();
        });
    });
}

}  // namespace Tools
