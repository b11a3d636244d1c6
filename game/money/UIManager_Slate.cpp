// The results slate: the four players ranked by money, after each pass of GO and over the loss
// and victory panels; closing it goes on with the move that passed GO, or leaves a finished game
// for the menu.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/UIManager.h"
#include "game/i18n/MoneyFormat.h"

namespace Managers {

namespace {

constexpr const char* kMenuScene = "MainMenu";
// The index is the rank: kRows[i] holds the portrait and kTotals[i] the amount of the same place,
// so both lists must keep the same order and length.
constexpr std::array<const char*, 4> kRows = {"First", "Second", "Third", "Fourth"};
constexpr std::array<const char*, 4> kTotals = {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"};

bool IsShown(const UIManager::ObjectRef& o) { return o && o->Shown(); }
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// Picks the slate of whichever panel is showing, the GO panel first, then fills it. The loss and
// victory panels each carry their own slate, so RoundSlate is pointed at theirs before it is
// filled.
void UIManager::RunRoundSlate() {
    if (IsShown(PassGo)) {
        SetShown(RoundSlate.Get(), true);
    } else if (IsShown(OutOfMoneyLoss)) {
        RoundSlate = FindNamedComponent(OutOfMoneyLoss.Get(), "RoundSlate");
        SetShown(RoundSlate.Get(), true);
    } else if (IsShown(SellOutVictory)) {
        SetShown(FindNamedComponent(SellOutVictory.Get(), "PreSlate"), false);
        RoundSlate = FindNamedComponent(SellOutVictory.Get(), "RoundSlate");
        SetShown(RoundSlate.Get(), true);
    }
    engine::SceneObject* slate = RoundSlate.Get();
    // Played before the null check, so the round-up is heard even when there is no slate to fill.
    // MoneyLoss raises isEndGame only after this call, while PropertyWin has raised it before its
    // button can lead here.
    Sound().PlayRoundUp(isEndGame);
    if (!slate) return;

    PlayerManager& players = Players();
    const std::array<PlayerNames, 4> order = {PlayerNames::PlayerOne, PlayerNames::AIOne, PlayerNames::AITwo,
                                              PlayerNames::AIThree};
    std::vector<int> amounts;
    for (PlayerNames p : order) amounts.push_back(players.Money.MoneyCount(p));
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
    // Equal amounts rank in player order, the child first.
    std::vector<PlayerNames> ranked;
    // With sorted amounts 12, 9, 9, 3 and the child holding a 9, the first 9 adds both of its
    // players and the second finds them already ranked. Each player thus appears once, and
    // ranked[i] still owns amounts[i].
    for (int amount : amounts)
        for (PlayerNames p : order)
            if (players.Money.MoneyCount(p) == amount &&
                std::find(ranked.begin(), ranked.end(), p) == ranked.end())
                ranked.push_back(p);

    const PlayerAvatarTypes child = players.Child().Avatar;
    engine::SceneObject* indicator = FindNamedComponent(slate, "PlayerIndicator");
    bool indicatorPlaced = false;
    for (size_t rank = 0; rank < kRows.size() && rank < ranked.size(); ++rank) {
        const PlayerAvatarTypes avatar = players.CurrentPlayers.at(ranked[rank]).Avatar;
        engine::SceneObject* row = FindNamedComponent(slate, kRows[rank]);
        // The child's row is found by avatar rather than by player, and the first match keeps the
        // indicator. Only its height changes.
        if (avatar == child && indicator && row && !indicatorPlaced) {
            const engine::Vec3 at = indicator->LocalPosition();
            indicator->SetLocalPosition({at.x, row->LocalPosition().y, at.z});
            indicatorPlaced = true;
        }
        if (engine::SceneObject* total = FindNamedComponent(slate, kTotals[rank]))
            if (auto* label = total->GetComponent<engine::Label>()) label->SetText(I18n::MoneyText(amounts[rank]));
        if (row)
            if (auto* image = row->GetComponent<engine::Image>()) image->SetSprite(PortraitSprites[avatar]);
    }
}

void UIManager::CloseRoundSlate() {
    if (isEndGame) {
        EndGame();
        return;
    }
    PlayerManager& players = Players();
    // Copied before the board is shown again, because the choice below and CountMovement both
    // depend on it.
    const TileNames tracker = players.MovementTracker;
    engine::SceneObject* panel = PassGo.Get();
    // Puts the GO panel back to its salary step, so that it does not open on an old slate next
    // time.
    SetShown(FindNamedComponent(panel, "CollectSalary"), true);
    SetShown(FindNamedComponent(panel, "RoundSlate"), false);
    // Any space but GO is handed to CountMovement to carry the move on. On GO itself the move is
    // finished here, and only then is the ignition toggled.
    if (tracker != TileNames::GO) {
        GoToMainBoard();
        players.CountMovement(tracker);
        return;
    }
    players.FinishMovement();
    GoToMainBoard();
    ToggleIgnition();
}

void UIManager::EndGame() {
    AIBuyIndex = 0;
    engine::World& world = World();
    // The name must equal BoardViewScreen::kAIBuyTimer, under which the purchase show queues its
    // next step.
    world.Timers().Stop("AIBuyTimer");
    // A flag left set would make the next closed slate end the game again.
    isEndGame = false;
    AIListIndexCount = 0;
    AIListIndex.clear();
    AIBuyTokens.clear();
    // A build without the menu scene starts a fresh game on the same board: a finished game
    // must never play on.
    if (!world.GetResources().Exists(std::string("Scenes/") + kMenuScene, engine::Resources::TemplateExtensions())) {
        engine::log::WarnOnce("grandset: there is no \"MainMenu\" scene to return to");
        world.RequestSceneLoad(world.SceneName());
        return;
    }
    world.RequestSceneLoad(kMenuScene);
}

}  // namespace Managers
