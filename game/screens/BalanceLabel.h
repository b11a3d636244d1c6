// The child's balance on the board ("HumanBankCount"): it shows what the bank holds and follows
// the bank's Changed event, so it is never written anywhere else. MoneyText is the one way an
// amount of dollars is written for the child to read (the balance, a customer's price).
// Held by the screen manager for the whole run and bound again at each board set-up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/Bank.h"

namespace engine {
class Label;
}

namespace Managers {

class BalanceLabel {
public:
    // The amount as the child's language writes money ("$5", "5 $"), never below zero.
    static std::string MoneyText(int32_t dollars);

    // Shows the child's balance in `label` now and after every change of `bank`. The listener
    // holds only a handle of the label, so a bank or label that goes first leaves nothing behind.
    void Bind(engine::Label* label, Bank& bank);
    engine::Label* Label() const { return label_.Get(); }

private:
    engine::Ref<engine::Label> label_;
};

}  // namespace Managers
