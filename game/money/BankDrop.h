// The bank of a paying panel: whatever bill is dropped on it is taken (destroyed), the bank
// swells and settles, and then that bill is counted (PaymentScreen::ProcessBankPayment). Each drop
// runs its own swell, so bills dropped in quick succession are counted in the order their
// swells end, and the bank always settles back to its resting size.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace Managers {
class PaymentScreen;
}

namespace Tools {

class BankDrop : public engine::ComponentOf<BankDrop>, public engine::DropHandler {
public:
    static constexpr const char* kTypeName = "BankDrop";
    static constexpr float kSwell = 0.13f;
    static constexpr float kSwellSeconds = 0.15f;

    // The payments that count what it takes, given when its scene is set up.
    Managers::PaymentScreen* payments = nullptr;

    void OnDrop(engine::PointerEvent& e) override;

protected:
    void Awake() override;

private:
    engine::Vec3 restScale_{1, 1, 1};
};

}  // namespace Tools
