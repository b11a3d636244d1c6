// Every amount the child sees on the board is written as its language writes money, in each of
// the five languages, through the real board scene: the wallet, the prices on the spaces, the
// prompts; and a wallet run below zero at a loss shows nothing negative.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/HeadlessGame.h"

#include "engine/ui/Widgets.h"
#include "game/i18n/MoneyFormat.h"
#include "game/screens/UIManager.h"

namespace {

class MoneyLabels : public HeadlessGameTest {};

TEST_F(MoneyLabels, EveryAmountOnTheBoardFollowsTheLanguageAndNoneIsNegative) {
    const std::string gap = "(?: |\xC2\xA0|\xE2\x80\xAF)?";
    const std::regex money("-?\\$" + gap + "-?(\\d+)|-?(\\d+)" + gap + "\\$");
    const struct {
        const char* device;
        const char* language;
    } languages[] = {{"en", "english"}, {"fr", "french"}, {"de", "german"}, {"es", "spanish"}, {"pt", "portuguese"}};
    for (const auto& l : languages) {
        platform_.GetDevice().language = l.device;
        Localization::ResetForTests();
        world_->LoadScene("Main");
        driver_->Wait(3);
        ASSERT_EQ(Localization::Language(), l.language);
        Managers::PlayerManager& players = *Managers::GameManager::Of(*world_)->myPlayerManager;
        int amounts = 0;
        for (engine::SceneObject* root : world_->Roots()) {
            for (engine::Label* label : root->FindComponents<engine::Label>(/*activeOnly=*/true)) {
                const std::string& text = label->text;
                for (auto it = std::sregex_iterator(text.begin(), text.end(), money); it != std::sregex_iterator(); ++it) {
                    const int dollars = std::stoi((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
                    EXPECT_EQ(it->str(0), I18n::MoneyText(dollars, l.language))
                        << l.language << " " << label->Object().Name() << ": " << text;
                    ++amounts;
                }
            }
        }
        EXPECT_GT(amounts, 16) << l.language << ": the wallet and the prices of the spaces";
        engine::Label* wallet = Managers::GameManager::Of(*world_)->myUIManager->Balance.Label();
        ASSERT_NE(wallet, nullptr);
        EXPECT_EQ(wallet->text, I18n::MoneyText(20, l.language));
        // The rules leave the money at -1 when the child cannot pay; the wallet says 0.
        players.Money.Set(Managers::PlayerNames::PlayerOne, Managers::Bank::kOutOfMoney);
        EXPECT_EQ(wallet->text, I18n::MoneyText(0, l.language)) << l.language;
    }
}

}  // namespace
