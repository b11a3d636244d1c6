/*
 * Writes the child's balance once on binding, then again from each change the bank reports for the
 * child; changes for other players are ignored.
 */
#include "game/screens/BalanceLabel.h"

#include "engine/ui/Widgets.h"
#include "game/i18n/MoneyFormat.h"

namespace Managers {

std::string BalanceLabel::MoneyText(int32_t dollars) { return I18n::MoneyText(dollars); }

void BalanceLabel::Bind(engine::Label* label, Bank& bank) {
    label_ = label;
    if (label) label->SetText(MoneyText(bank.MoneyCount(PlayerNames::PlayerOne)));
    // Captures its own handle instead of this, so it does not rely on the BalanceLabel staying
    // alive.
    bank.Changed.Add([label = engine::Ref<engine::Label>(label)](const Bank::Change& change) {
        if (change.player != PlayerNames::PlayerOne) return;
        if (engine::Label* shown = label.Get()) shown->SetText(MoneyText(change.after));
    });
}

}  // namespace Managers
