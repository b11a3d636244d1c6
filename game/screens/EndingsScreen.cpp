/*
 * Takes a game through its endings and fills the slate that ranks the players. PropertyWin and
 * MoneyLoss show their panel and set isEndGame; RunRoundSlate then picks the slate that belongs to
 * the panel on show and fills it. CloseRoundSlate reads isEndGame to choose between ending the
 * game and resuming the move that was interrupted at GO. Calls between these steps go through ui_
 * instead of straight to the method here. Bind clears isEndGame for each new board and needs the
 * turn flow's PassGo to be bound already.
 */
#include "game/screens/EndingsScreen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/i18n/Localization.h"
#include "game/i18n/MoneyFormat.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

// Localization keys, picked by the same number that picks the spoken line, so their order must
// match what PlayMoneyLoss expects for 1 to 4.
constexpr const char* kLossTexts[4] = {"YOU-HAVE-RUN-THANK", "YOU-HAVE-RUN-THE", "UH-OH!-YOU-ARE-COME",
                                       "UH-OH!-YOU-ARE-THE"};
// Each firework swells and fades on its own beat, so the sky never flashes all at once.
constexpr float kFireworkBeat = 0.9f;
constexpr float kFireworkBeatStep = 0.23f;
// Rows and totals are read with the same rank index, so the two arrays must keep the same order
// and length.
constexpr std::array<const char*, 4> kRows = {"First", "Second", "Third", "Fourth"};
constexpr std::array<const char*, 4> kTotals = {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"};

void BurstFireworks(engine::SceneObject* fireworks) {
    if (!fireworks) return;
    engine::TweenService& tweens = fireworks->GetWorld()->Tweens();
    // The beats run 0.9, 1.13, 1.36 seconds and so on, one step longer for each child.
    float beat = kFireworkBeat;
    for (const auto& child : fireworks->Children()) {
        engine::SceneObject& burst = *child;
        tweens.Stop(burst, false);
        burst.SetLocalScale({0.3f, 0.3f, 0.3f});
        // Scale and fade share one beat, so a burst is fully faded just as it reaches its largest
        // size, and both loops restart together.
        tweens.Scale(burst, 1.15f, beat).SetLoops(true);
        if (auto* image = burst.GetComponent<engine::Image>()) {
            image->SetAlpha(1);
            tweens.Alpha(*image, 0, beat).SetEase(engine::Ease::InSine).SetLoops(true);
        }
        beat += kFireworkBeatStep;
    }
}

}  // namespace

using screens::ButtonOn;
using screens::FirstButtonIn;
using screens::IsShown;
using screens::Listen;
using screens::SetShown;

void EndingsScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    // The flag may still be set from a game left through a panel's menu button, which does not
    // pass through EndGame.
    isEndGame = false;
    bind.RequireEach(canvas, {{"SellOutVictory", &SellOutVictory}, {"OutOfMoneyLoss", &OutOfMoneyLoss}});
    Fireworks = bind.Require("Fireworks");
    // This is the slate RunRoundSlate shows for a pass of GO. The ending branches there point
    // RoundSlate at their own slate, and it is this line that points it back.
    RoundSlate = bind.Require(ui_.TurnFlow().PassGo.Get(), "RoundSlate");
    Listen(FirstButtonIn(SellOutVictory.Get()), [this] { screens::LoadMenu(ui_.World()); });
    Listen(FirstButtonIn(OutOfMoneyLoss.Get()), [this] { screens::LoadMenu(ui_.World()); });
    Listen(ButtonOn(RoundSlate.Get()), [this] { ui_.CloseRoundSlate(); });
}

void EndingsScreen::PropertyWin() {
    SetShown(ui_.Dimming.Get(), true);
    SetShown(SellOutVictory.Get(), true);
    SetShown(Fireworks.Get(), true);

    engine::Button* slateButton = ButtonOn(ui_.FindNamedComponent(SellOutVictory.Get(), "RoundSlate"));
    // Reached again in the same scene (a later close of the panels checks the sell-out again), the
    // victory is already celebrated and wired: show it, nothing more.
    const bool firstTime = !slateButton || victorySlateWired_.Get() != slateButton;
    if (firstTime) {
        BurstFireworks(Fireworks.Get());
        ui_.Sound().PlayFireworks();
        ui_.Sound().PlayWin();
    }
    // Listeners add up, so wiring again would make one tap run its handler twice.
    if (slateButton && firstTime) {
        victorySlateWired_ = slateButton;
        slateButton->AddListener([this] { ui_.CloseRoundSlate(); });
        // The victory card's own button opens the standings before the game ends.
        if (engine::SceneObject* card = ui_.FindNamedComponent(SellOutVictory.Get(), "PreSlate"))
            if (auto* ok = card->FindComponent<engine::Button>()) ok->AddListener([this] { ui_.RunRoundSlate(); });
    }
    // Set on each call, celebrated or not, so that closing the slate ends the game.
    isEndGame = true;
}

void EndingsScreen::MoneyLoss(PlayerNames myType) {
    SetShown(ui_.Dimming.Get(), true);
    engine::SceneObject* panel = OutOfMoneyLoss.Get();
    SetShown(panel, true);
    engine::SceneObject* prompt = ui_.FindNamedComponent(panel, "NoMoneyPrompt");
    engine::Label* label = prompt ? prompt->FindComponent<engine::Label>() : nullptr;

    PlayerManager::Reseed(ui_.World().GetPlatform());
    const int version = ui_.World().GetPlatform().GetRandom().Range(1, 4);
    // The wallet shows the same as the standings beside it, not the balance before the loss.
    ui_.Players().Money.MarkOutOfMoney(myType);
    if (label) label->SetText(Localization::ResolveStringValue(kLossTexts[version - 1]));

    // A loss can be shown more than once on the same board; the remembered button keeps the
    // listener from being added again.
    if (engine::Button* slateButton = ButtonOn(ui_.FindNamedComponent(panel, "RoundSlate"));
        slateButton && lossSlateWired_.Get() != slateButton) {
        lossSlateWired_ = slateButton;
        slateButton->AddListener([this] { ui_.CloseRoundSlate(); });
    }
    ui_.RunRoundSlate();
    // Spoken after the slate is filled: the slate's round-up line would otherwise talk over it.
    ui_.Sound().PlayMoneyLoss(version);
    isEndGame = true;
}

void EndingsScreen::RunRoundSlate() {
    // The order of these tests decides when more than one panel is shown: a pass of GO comes
    // first, then the loss, then the sell-out. With none of them shown, RoundSlate stays as it was
    // and is still filled below.
    if (IsShown(ui_.TurnFlow().PassGo)) {
        SetShown(RoundSlate.Get(), true);
    } else if (IsShown(OutOfMoneyLoss)) {
        RoundSlate = ui_.FindNamedComponent(OutOfMoneyLoss.Get(), "RoundSlate");
        SetShown(RoundSlate.Get(), true);
    } else if (IsShown(SellOutVictory)) {
        // The victory card gives way to the standings, as both belong to the same panel.
        SetShown(ui_.FindNamedComponent(SellOutVictory.Get(), "PreSlate"), false);
        RoundSlate = ui_.FindNamedComponent(SellOutVictory.Get(), "RoundSlate");
        SetShown(RoundSlate.Get(), true);
    }
    engine::SceneObject* slate = RoundSlate.Get();
    // Stands before the null check, so the round-up is spoken even when there is no slate to fill.
    ui_.Sound().PlayRoundUp(isEndGame);
    if (!slate) return;

    PlayerManager& players = ui_.Players();
    const std::array<PlayerNames, 4> order = {PlayerNames::PlayerOne, PlayerNames::AIOne, PlayerNames::AITwo,
                                              PlayerNames::AIThree};
    std::vector<int> amounts;
    for (PlayerNames p : order) amounts.push_back(players.Money.MoneyCount(p));
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
    // Equal amounts rank in player order, the child first.
    std::vector<PlayerNames> ranked;
    // Each amount collects every player who holds it and is not ranked yet. With 5, 8, 5 and 2 in
    // player order, the sorted amounts are 8, 5, 5, 2: the 8 adds AIOne, the first 5 adds
    // PlayerOne and AITwo, the second 5 adds nobody, and the 2 adds AIThree.
    for (int amount : amounts)
        for (PlayerNames p : order)
            if (players.Money.MoneyCount(p) == amount &&
                std::find(ranked.begin(), ranked.end(), p) == ranked.end())
                ranked.push_back(p);
    // A sell-out is won together: the child heads the standings whatever its money.
    if (IsShown(SellOutVictory)) {
        // The find cannot miss, because PlayerOne's own amount is among the amounts ranked above.
        // Erasing at end() would be undefined behaviour.
        ranked.erase(std::find(ranked.begin(), ranked.end(), PlayerNames::PlayerOne));
        ranked.insert(ranked.begin(), PlayerNames::PlayerOne);
    }

    const PlayerAvatarTypes child = players.Child().Avatar;
    engine::SceneObject* indicator = ui_.FindNamedComponent(slate, "PlayerIndicator");
    bool indicatorPlaced = false;
    for (size_t rank = 0; rank < kRows.size() && rank < ranked.size(); ++rank) {
        const PlayerAvatarTypes avatar = players.CurrentPlayers.at(ranked[rank]).Avatar;
        engine::SceneObject* row = ui_.FindNamedComponent(slate, kRows[rank]);
        // The child's row is known by its avatar, and only the first match moves the marker.
        if (avatar == child && indicator && row && !indicatorPlaced) {
            const engine::Vec3 at = indicator->LocalPosition();
            // Only the height changes. The row's local height is copied as it is, which lines up
            // as long as marker and rows share the same parent space.
            indicator->SetLocalPosition({at.x, row->LocalPosition().y, at.z});
            indicatorPlaced = true;
        }
        if (engine::SceneObject* total = ui_.FindNamedComponent(slate, kTotals[rank]))
            if (auto* label = total->GetComponent<engine::Label>()) label->SetText(I18n::MoneyText(players.Money.MoneyCount(ranked[rank])));
        if (row)
            if (auto* image = row->GetComponent<engine::Image>()) image->SetSprite(ui_.PortraitSprites[avatar]);
    }
}

void EndingsScreen::CloseRoundSlate() {
    if (isEndGame) {
        ui_.EndGame();
        return;
    }
    PlayerManager& players = ui_.Players();
    // Copied before the calls below, so the tile to go on from does not depend on what they do to
    // the player manager.
    const TileNames tracker = players.MovementTracker;
    engine::SceneObject* panel = ui_.TurnFlow().PassGo.Get();
    // Puts the pass-GO panel back to its salary side, ready for the next pass.
    SetShown(ui_.FindNamedComponent(panel, "CollectSalary"), true);
    SetShown(ui_.FindNamedComponent(panel, "RoundSlate"), false);
    // The move goes on past GO: the board view returns first, then counting resumes from the
    // tracked tile.
    if (tracker != TileNames::GO) {
        ui_.GoToMainBoard();
        players.CountMovement(tracker);
        return;
    }
    // The move ended on GO itself, so it is finished here instead of counted on.
    players.FinishMovement();
    ui_.GoToMainBoard();
    ui_.ToggleIgnition();
}

void EndingsScreen::EndGame() {
    ui_.BoardViewer().ForgetAIBuys();
    isEndGame = false;
    engine::World& world = ui_.World();
    // A build without the menu scene starts a fresh game on the same board: a finished game
    // must never play on.
    if (!screens::HasMenuScene(world)) {
        // Loading the current scene by its own name starts the board over.
        world.RequestSceneLoad(world.SceneName());
        return;
    }
    screens::LoadMenu(world);
}

}  // namespace Managers
