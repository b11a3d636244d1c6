// How an amount of dollars is written in each language, the one way every amount a child sees is
// written there: the wallet, prices, sums, slates and the texts of the translation table. English
// puts the sign before the number ("$5"); French, German and Spanish after it, with a no-break
// space ("5 $"); Brazilian Portuguese before it, with a no-break space ("$ 5"). Nothing shown is
// ever negative: a balance below zero (the rules let the money reach -1 at a loss) shows as 0.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace I18n {

// The amount in a language named as the table names it ("english", "french", ...); a language
// the game has no table for writes it as English does.
std::string MoneyText(int dollars, const std::string& language);
// The same in the language every lookup uses now.
std::string MoneyText(int dollars);


// Placed beside a label whose text is an amount written in a scene ("$3" on a space's price
// coin): each time it is shown, the amount is written as the current language writes money.
class MoneyLabel : public engine::ComponentOf<MoneyLabel> {
public:
    static constexpr const char* kTypeName = "MoneyLabel";

protected:
    void OnEnable() override;
};

}  // namespace I18n
