// Whole games through the real screens, from the main menu to an ending and back to the menu,
// played by the automatic child: it sees only what the screen shows and acts only with the
// headless finger (taps, drags, flicks), the way a child plays. Each game checks on the way what
// the child sees and hears at its end, that the game never leaves it without something to tap,
// and that nothing of the board is left once the menu is back.
#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HeadlessGame.h"

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/backend/headless/Finger.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/autoplay/Players.h"
#include "game/autoplay/ScreenLook.h"
#include "game/board/DiceRoller.h"
#include "game/screens/UIManager.h"

namespace {

using Managers::GameManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLookAgain = 0.25f;   // how soon a child that found nothing to do looks again
constexpr float kMostLeap = 5;        // game seconds run at once while nothing can change
constexpr double kStuckSeconds = 60;  // this long with nothing to tap or drag: the child is stuck

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

class WholeGames : public HeadlessGameTest {
protected:
    // The menu, and the automatic child of this seed in front of it.
    void StartOnTheMenu(uint64_t seed, int startingBalance) {
        child_ = Autoplay::MakeChild(seed);
        startingBalance_ = startingBalance;
        world_->LoadScene("MainMenu");
    }
    // Plays on until `done` says so after a frame, for at most `seconds` of game time. Fails the
    // test when the child has nothing to tap or drag, or a promise of the game breaks.
    void Play(double seconds, const std::function<bool()>& done) {
        const engine::Vec2 screen = platform_.GetDevice().screenSize;
        for (const double end = now_ + seconds; now_ < end;) {
            if (!finger_.Busy() && now_ >= nextLook_) {
                const Autoplay::ScreenLook look = Autoplay::Look(*world_);
                if (look.CanGoOn()) lastCanGoOn_ = now_;
                std::string what;
                if (child_->Decide(look, screen, finger_, what)) {
                    Note(what);
                    nextLook_ = now_ + child_->Pause();
                } else {
                    nextLook_ = now_ + kLookAgain;
                }
            }
            const std::vector<engine::Touch> touches = finger_.Step(world_->Pointer());
            float dt = kFrame;
            // While nothing can change what the child sees next, straight on to the next timer or
            // tween end; timers and tweens still run their full length.
            if (touches.empty() && !finger_.Busy() && !world_->Pointer().IsDown() && !DieFlies()) {
                const double until = std::min({nextLook_ - now_, static_cast<double>(world_->Timers().NextDue()),
                                               static_cast<double>(world_->Tweens().NextEnd()), static_cast<double>(kMostLeap)});
                dt = std::max(kFrame, static_cast<float>(until));
            }
            world_->Frame(dt);
            clock_->AdvanceSeconds(dt);
            now_ += dt;
            if (world_->SceneName() != scene_) Note("scene " + (scene_ = world_->SceneName()));
            Managers::PlayerManager* players = Managers::GameManager::Of(*world_)->myPlayerManager.get();
            if (players && startingBalance_ >= 0 && !balanceSet_) {
                // As the board opens, before the first throw: the game's own money and display.
                players->Money.Set(Managers::PlayerNames::PlayerOne, startingBalance_);
                balanceSet_ = true;
            }
            access_.Read(*world_);
            const std::optional<std::string> broken = promises_.Check(*world_);
            ASSERT_FALSE(broken) << *broken << "; the last steps:\n" << Steps();
            if (done()) return;
            ASSERT_LT(now_ - lastCanGoOn_, kStuckSeconds) << "nothing to tap or drag; the last steps:\n" << Steps();
        }
        FAIL() << "not there after " << seconds << " s more of game time; the last steps:\n" << Steps();
    }

    bool DieFlies() {
        for (DiceRoller* d : world_->FindComponents<DiceRoller>(true))
            if (d->Rolling) return true;
        return false;
    }
    void Note(const std::string& step) {
        steps_.push_back(std::to_string(static_cast<int>(now_)) + " s: " + step);
        if (steps_.size() > 40) steps_.erase(steps_.begin());
    }
    std::string Steps() const {
        std::string all;
        for (const std::string& s : steps_) all += "  " + s + "\n";
        return all;
    }

    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = world_->Find(name);
        return o && o->Shown();
    }
    bool PanelShown(Managers::UIManager::ObjectRef Managers::EndingsScreen::*panel) {
        Managers::GameManager* root = Managers::GameManager::Of(*world_);
        const Managers::UIManager* ui = root ? root->myUIManager.get() : nullptr;
        return ui && (ui->Endings().*panel).Get() && (ui->Endings().*panel).Get()->Shown();
    }
    std::string TextIn(engine::SceneObject* o) {
        auto* label = o ? o->FindComponent<engine::Label>() : nullptr;
        return label ? label->text : std::string("<no label>");
    }
    std::vector<std::string> HeardSince(size_t from) const {
        std::vector<std::string> heard;
        for (size_t i = from; i < audio_->played.size(); ++i) heard.push_back(audio_->played[i].path);
        return heard;
    }
    static bool AnyContains(const std::vector<std::string>& all, const std::string& part) {
        return std::any_of(all.begin(), all.end(), [&](const std::string& s) { return Contains(s, part); });
    }

    // After an ending: the child is back on the menu, every board manager is gone with its
    // scene, nothing of the board waits on a timer, and the menu takes a tap.
    void ExpectBackOnTheMenu() {
        EXPECT_EQ(world_->SceneName(), "MainMenu");
        EXPECT_EQ(Managers::GameManager::Of(*world_)->myPlayerManager, nullptr);
        EXPECT_EQ(Managers::GameManager::Of(*world_)->myTileManager, nullptr);
        EXPECT_EQ(Managers::GameManager::Of(*world_)->myBoardManager, nullptr);
        EXPECT_EQ(world_->Find("HumanBankCount"), nullptr) << "the board is unloaded";
        ASSERT_NE(Managers::GameManager::Of(*world_)->myUIManager, nullptr);
        EXPECT_FALSE(Screens().Endings().isEndGame);
        EXPECT_TRUE(Screens().BoardViewer().AIListIndex.empty());
        for (const auto& t : world_->Timers().Pending()) EXPECT_NE(t.name, "AIBuyTimer");
        EXPECT_TRUE(Autoplay::Look(*world_).CanGoOn()) << "the menu takes a tap";
    }

    std::unique_ptr<Autoplay::Player> child_;
    engine::Finger finger_;
    Autoplay::GameAccess access_;
    Autoplay::InvariantChecker promises_{access_};
    int startingBalance_ = -1;  // the child's money as the board opens
    bool balanceSet_ = false;
    double now_ = 0, nextLook_ = 0.5, lastCanGoOn_ = 0;
    std::string scene_;
    std::vector<std::string> steps_;
};

// The child's starting money makes each ending certain whatever the draws: with plenty it can
// always pay until every property is owned, with little it soon cannot. The seeds choose games
// that get there in a few minutes of game time (seconds of a sanitised build).
constexpr uint64_t kSellOutSeed = 1;
constexpr int kPlentyOfMoney = 100;
constexpr uint64_t kOutOfMoneySeed = 14;
constexpr int kLittleMoney = 2;
constexpr double kMostGameSeconds = 3600;

TEST_F(WholeGames, ASellOutVictoryCelebratesShowsTheStandingsAndReturnsToTheMenu) {
    StartOnTheMenu(kSellOutSeed, kPlentyOfMoney);
    Play(kMostGameSeconds, [&] { return PanelShown(&Managers::EndingsScreen::SellOutVictory); });
    ASSERT_TRUE(Managers::GameManager::Of(*world_)->myTileManager);
    for (Managers::TileNames t : Managers::GameManager::Of(*world_)->myTileManager->BuyableTiles)
        EXPECT_NE(Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(t).Owner, Managers::PlayerNames::None) << Managers::TileName(t);
    EXPECT_TRUE(Screens().Endings().isEndGame);
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("Fireworks"));
    engine::SceneObject* victory = Screens().Endings().SellOutVictory.Get();
    EXPECT_TRUE(victory->Find("PreSlate")->Shown()) << "the victory card comes before the standings";
    EXPECT_FALSE(TextIn(victory->Find("VictoryText")).empty());
    EXPECT_TRUE(AnyContains(HeardSince(0), "Win_Event")) << "the victory is spoken";

    const size_t heardAtVictory = audio_->played.size();
    engine::SceneObject* slate = victory->Find("RoundSlate");
    Play(120, [&] { return slate->Shown(); });
    EXPECT_FALSE(victory->Find("PreSlate")->Shown());
    // The standings of a win shared by all: the child heads them, then the friends richest first.
    EXPECT_EQ(TextIn(slate->Find("FirstTotal")), "$" + std::to_string(Managers::GameManager::Of(*world_)->myPlayerManager->Money.MoneyCount(Managers::PlayerNames::PlayerOne)));
    int previous = 1 << 30;
    for (const char* row : {"SecondTotal", "ThirdTotal", "FourthTotal"}) {
        const std::string text = TextIn(slate->Find(row));
        ASSERT_EQ(text.rfind("$", 0), 0u) << row << ": " << text;
        const int amount = std::stoi(text.substr(1));
        EXPECT_LE(amount, previous) << row;
        previous = amount;
    }
    EXPECT_TRUE(AnyContains(HeardSince(heardAtVictory), "Results2_Event")) << "the final results line";

    Play(120, [&] { return world_->SceneName() == "MainMenu"; });
    ExpectBackOnTheMenu();
    // And the next game starts from there.
    Play(120, [&] { return world_->SceneName() == "Main" && Managers::GameManager::Of(*world_)->myPlayerManager; });
    EXPECT_FALSE(Screens().Endings().isEndGame);
    EXPECT_FALSE(PanelShown(&Managers::EndingsScreen::SellOutVictory));
}

TEST_F(WholeGames, RunningOutOfMoneyShowsTheLossWithItsLineAndReturnsToTheMenu) {
    const char* const texts[] = {
        "You have run out of money! Thank you for playing Grandset Junior!",
        "You have run out of money! The game is over, but come back to Grandset town soon!",
        "Uh-oh! You are out of money! Come back to play again soon!",
        "Uh-oh! You are out of money! The game is over, but come back soon!",
    };
    StartOnTheMenu(kOutOfMoneySeed, kLittleMoney);
    size_t heardBefore = 0;
    Play(kMostGameSeconds, [&] {
        if (!PanelShown(&Managers::EndingsScreen::OutOfMoneyLoss)) heardBefore = audio_->played.size();
        return PanelShown(&Managers::EndingsScreen::OutOfMoneyLoss);
    });
    engine::SceneObject* loss = Screens().Endings().OutOfMoneyLoss.Get();
    EXPECT_TRUE(Screens().Endings().isEndGame);
    EXPECT_TRUE(Shown("Dimming"));
    const std::string text = TextIn(loss->Find("NoMoneyPrompt"));
    int version = 0;
    for (int v = 1; v <= 4; ++v)
        if (text == texts[v - 1]) version = v;
    ASSERT_NE(version, 0) << text;
    const std::vector<std::string> heard = HeardSince(heardBefore);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(Contains(heard.back(), "MoneyLoss_" + std::to_string(version))) << heard.back() << " for " << text;
    // The standings beside the empty wallet, the child last; the wallet says the same.
    engine::SceneObject* slate = loss->Find("RoundSlate");
    EXPECT_TRUE(slate->Shown());
    // The money is -1 inside; the child reads no negative amount.
    EXPECT_EQ(TextIn(slate->Find("FourthTotal")), "$0");
    EXPECT_EQ(TextIn(world_->Find("HumanBankCount")), "$0") << "not the balance before the loss";

    Play(120, [&] { return world_->SceneName() == "MainMenu"; });
    ExpectBackOnTheMenu();
}

}  // namespace
