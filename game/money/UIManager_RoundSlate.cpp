// The results slate (the four players ranked by money) on the pass-GO, loss and victory panels,
// its close, and the way out of a finished game to the main menu.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr const char* kMenuScene = "MainMenu";
// The index is the rank, so these names and kTotals must stay in step: entry 0 of both belongs to
// the richest player.
constexpr const char* kRows[4] = {"First", "Second", "Third", "Fourth"};
constexpr const char* kTotals[4] = {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"};

engine::World& World() { return GameManager::TheWorld(); }

bool Shown(const UIManager::ObjectRef& ref) {
    engine::SceneObject* o = ref.Get();
    return o && o->Shown();
}

}  // namespace

void UIManager::RunRoundSlate() {
    // Stays null unless one of the three panels is shown, and then the method ends below without a
    // sound or any change to the rows.
    engine::SceneObject* slate = nullptr;
    if (Shown(PassGo)) {
        slate = RoundSlate.Get();
    } else if (Shown(OutOfMoneyLoss)) {
        // The loss and victory panels have a slate of their own, so RoundSlate is pointed at it.
        // On pass-GO the reference already held is used as it is.
        RoundSlate = FindNamedComponent(OutOfMoneyLoss.Get(), "RoundSlate");
        slate = RoundSlate.Get();
    } else if (Shown(SellOutVictory)) {
        if (engine::SceneObject* pre = FindNamedComponent(SellOutVictory.Get(), "PreSlate")) pre->SetActive(false);
        RoundSlate = FindNamedComponent(SellOutVictory.Get(), "RoundSlate");
        slate = RoundSlate.Get();
    }
    if (!slate) return;
    slate->SetActive(true);
    GameManager::mySoundManager->PlayRoundUp();

    PlayerManager& players = *GameManager::myPlayerManager;
    // This order settles ties, so moving an entry changes who ranks higher on equal money.
    const PlayerNames order[4] = {PlayerNames::PlayerOne, PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree};
    std::vector<int> amounts;
    for (PlayerNames p : order) amounts.push_back(players.CurrentPlayers.at(p).MoneyCount);
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
    // Ties rank in player order, the child first.
    std::vector<PlayerNames> ranked;
    // With 20, 15, 20 and 8 the sorted amounts are 20, 20, 15, 8. The first 20 adds both the first
    // and the third player, and the second 20 finds them already ranked. Entry n of `ranked`
    // therefore still matches entry n of `amounts`.
    for (int amount : amounts)
        for (PlayerNames p : order)
            if (players.CurrentPlayers.at(p).MoneyCount == amount &&
                std::find(ranked.begin(), ranked.end(), p) == ranked.end())
                ranked.push_back(p);

    engine::SceneObject* indicator = FindNamedComponent(slate, "PlayerIndicator");
    const PlayerAvatarTypes child = players.Child().Avatar;
    for (size_t rank = 0; rank < 4 && rank < ranked.size(); ++rank) {
        const PlayerAvatarTypes avatar = players.CurrentPlayers.at(ranked[rank]).Avatar;
        engine::SceneObject* row = FindNamedComponent(slate, kRows[rank]);
        // The child's row is recognised by its avatar. The marker takes over the row's height
        // alone and keeps its own x and z.
        if (avatar == child && indicator && row) {
            engine::Vec3 at = indicator->LocalPosition();
            at.y = row->LocalPosition().y;
            indicator->SetLocalPosition(at);
        }
        if (engine::SceneObject* total = FindNamedComponent(slate, kTotals[rank]))
            if (auto* label = total->FindComponent<engine::Label>()) label->SetText("$ " + std::to_string(amounts[rank]));
        if (row)
            if (auto* image = row->GetComponent<engine::Image>()) image->SetSprite(PortraitSprites[avatar]);
    }
}

void UIManager::CloseRoundSlate() {
    // Tested first, because a finished game has no move to go on with.
    if (isEndGame) {
        EndGame();
        return;
    }
    PlayerManager& players = *GameManager::myPlayerManager;
    // Copied before the calls below, which hand control to other code, so the branch and the count
    // use the same value.
    const TileNames tracker = players.MovementTracker;
    if (engine::SceneObject* salary = FindNamedComponent(PassGo.Get(), "CollectSalary")) salary->SetActive(true);
    if (engine::SceneObject* slate = FindNamedComponent(PassGo.Get(), "RoundSlate")) slate->SetActive(false);
    // A tracker other than GO means there is still a way to go, so counting resumes towards that
    // tile. With GO itself the move is over and is finished here.
    if (tracker != TileNames::GO) {
        GoToMainBoard();
        players.CountMovement(tracker);
    } else {
        players.FinishMovement();
        GoToMainBoard();
        ToggleIgnition();
    }
}

void UIManager::EndGame() {
    AIBuyIndex = 0;
    // Stopped before the buying lists are cleared, so the timer does not fire on emptied lists.
    World().Timers().Stop(kAIBuyTimer);
    // The game's state is reset before the check for the menu scene, so it is cleared even when
    // there is no menu to load.
    isEndGame = false;
    AIListIndexCount = 0;
    AIListIndex.clear();
    AIBuyTokens.clear();
    // A build without the menu scene keeps the finished game on screen rather than fail.
    if (!World().GetResources().Exists(std::string("Scenes/") + kMenuScene, engine::Resources::TemplateExtensions())) {
        engine::log::WarnOnce("there is no \"MainMenu\" scene to return to");
        return;
    }
    World().RequestSceneLoad(kMenuScene);
}

}  // namespace Managers
