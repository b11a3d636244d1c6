// The board view, the trophy room and the friends' purchase show. Each purchase by a computer
// friend leaves the buyer's portrait, in the colour of the bought space, in one of three slots on
// the board-view button; opening the board view presents the latest three one by one (name and
// place spoken, the big-board marker dropping onto its space, the portrait fading). Leaving the
// board view stops the show, clears the slots and forgets the purchases.
#include "game/screens/BoardViewScreen.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr const char* kBoardViewIcon = "Sprites/UIElements/HUD/BoardViewIcon";
constexpr const char* kReturnIcon = "Sprites/UIElements/TrophyRoom/returnIcon";
constexpr const char* kBigMarkerName = "BigOwnerTile";  // the copies of "Prefabs/BigOwnerTile"
constexpr float kPortraitShowSeconds = 0.01f;
constexpr float kPortraitPunch = 0.5f;
constexpr float kPortraitPunchSeconds = 4;
constexpr int kPortraitPunchVibrato = 5;
constexpr float kPortraitPunchElasticity = 0.8f;
constexpr float kDropHeight = 13;       // the marker starts this far above its space
constexpr float kDropSeconds = 1.5f;
constexpr float kLandingScaleFrom = 2;  // the marker shrinks from this to its resting size as it falls
constexpr float kMarkerScale = 0.67281f;
constexpr float kMarkerShrinkSeconds = 0.5f;
constexpr float kPortraitFadeSeconds = 0.7f;
constexpr float kStepPause = 3;
// While the friends' purchases wait to be shown, the button's icon swells and settles.
constexpr float kCallGrow = 0.15f;
constexpr float kCallSeconds = 1.1f;

void CallForAttention(engine::SceneObject* icon, bool on) {
    if (!icon) return;
    engine::TweenService& tweens = icon->GetWorld()->Tweens();
    tweens.Stop(*icon, false);
    icon->SetLocalScale({1, 1, 1});
    if (!on) return;
    engine::Ref<engine::SceneObject> ref(icon);
    tweens.Float(0, 1, kCallSeconds, [ref](float u) {
        const float swell = std::sin(u * 3.14159265f);
        const float s = 1 + kCallGrow * swell * swell;
        if (engine::SceneObject* o = ref.Get()) o->SetLocalScale({s, s, 1});
    }, icon).SetEase(engine::Ease::Linear).SetLoops(true);
}


using screens::ButtonOn;
using screens::FirstButtonIn;
using screens::Listen;
using screens::ObjectRef;
using screens::SetShown;

engine::Image* SlotImage(const ObjectRef& slot) {
    engine::SceneObject* o = slot.Get();
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

// The icon names of the purchase portraits: the buyer's prefix followed by the space's colour.
std::string IconPrefix(PlayerAvatarTypes avatar) {
    switch (avatar) {
    case PlayerAvatarTypes::Scottie: return "Dog";
    case PlayerAvatarTypes::Dino: return "Rex";
    case PlayerAvatarTypes::Penguin: return "Penguin";
    case PlayerAvatarTypes::RubberDuck: return "Duck";
    default: return {};
    }
}

// The big-board marker of a bought space: the first shown copy of the marker template under it.
engine::SceneObject* BigMarker(engine::SceneObject* cell) {
    engine::SceneObject* found = nullptr;
    if (!cell) return nullptr;
    cell->Walk([&](engine::SceneObject& o) {
        if (o.Name().rfind(kBigMarkerName, 0) == 0 && o.GetComponent<engine::WorldSprite>()) {
            found = &o;
            return false;
        }
        return true;
    }, true);
    return found;
}

// The buyer of a space in the purchase record.
PlayerAvatarTypes BuyerOf(const PlayerManager& players, TileNames space) {
    if (players.AIBuyList)
        for (const auto& [tile, avatar] : *players.AIBuyList)
            if (tile == space) return avatar;
    return PlayerAvatarTypes::Nobody;
}

}  // namespace

void BoardViewScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    Everything = bind.Require("Everything");
    bind.RequireEach(canvas, {{"BoardViewButton", &BoardViewBTN}, {"TrophyRoom", &TrophyRoom},
                              {"TrophyButton", &BoardViewTrophyButton}});
    // The room opens from the board view and from the pause menu: every button of that name.
    if (canvas)
        canvas->Walk([this](engine::SceneObject& o) {
            if (o.Name() == "TrophyRoomButton") Listen(ButtonOn(&o), [this] { ViewTrophyRoom(); });
            return true;
        });
    AIBuyIndex = 0;
    AIBuyObjects.clear();
    for (const char* slot : {"AIBuy1", "AIBuy2", "AIBuy3"})
        AIBuyObjects.emplace_back(bind.Require(BoardViewBTN.Get(), slot));
    AIBuyHUD.assign(3, PlayerAvatarTypes::Nobody);

    Listen(FirstButtonIn(TrophyRoom.Get()), [this] { CloseTrophyRoom(); });
    Listen(ButtonOn(BoardViewBTN.Get()), [this] { ToggleBoardView(); });
    // The slots start empty: the scene's placeholder pictures are never a purchase.
    for (const ObjectRef& slot : AIBuyObjects)
        if (engine::Image* image = SlotImage(slot)) {
            image->SetSprite({});
            image->SetAlpha(0);
            slot.Get()->SetActive(true);
        }
}

void BoardViewScreen::ToggleBoardView() {
    if (ui_.HasBoard() && ui_.Players().IsMoving) return;
    engine::SceneObject* everything = Everything.Get();
    if (!everything) return;
    everything->SetActive(!everything->ActiveSelf());
    if (ui_.View()) ui_.View()->ToggleCams();

    engine::SceneObject* icon = ui_.FindNamedComponent(BoardViewBTN.Get(), "Icon");
    engine::Image* iconImage = icon ? icon->GetComponent<engine::Image>() : nullptr;
    const bool leaving = everything->ActiveSelf();
    if (leaving) {
        if (turnIgnitionStatus) SetShown(ui_.TurnFlow().TurnIgnition.Get(), true);
        if (GotCustomerStatus) SetShown(ui_.CustomerPrompt(), true);
        if (iconImage) iconImage->SetSprite(kBoardViewIcon);
        SetShown(BoardViewTrophyButton.Get(), false);
        turnIgnitionStatus = false;
        GotCustomerStatus = false;
    } else {
        if (engine::SceneObject* prompt = ui_.TurnFlow().TurnIgnition.Get(); prompt && prompt->ActiveSelf()) {
            turnIgnitionStatus = true;
            prompt->SetActive(false);
        }
        if (engine::SceneObject* customer = ui_.CustomerPrompt(); customer && customer->ActiveSelf()) {
            GotCustomerStatus = true;
            customer->SetActive(false);
        }
        if (iconImage) iconImage->SetSprite(kReturnIcon);
        CallForAttention(icon, false);
        SetShown(BoardViewTrophyButton.Get(), true);
    }
    ui_.Sound().PlaySFX("UISelect2");
    if (leaving) {
        StopAIBuyCountdown();
        ClearAIBuyPortraits();
    } else {
        RunAIBuyCountdown();
    }
}

void BoardViewScreen::AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile) {
    if (AIBuyIndex < 0 || AIBuyIndex >= static_cast<int>(AIBuyObjects.size())) AIBuyIndex = 0;
    const ObjectRef& slot = AIBuyObjects.empty() ? ObjectRef() : AIBuyObjects[static_cast<size_t>(AIBuyIndex)];
    if (engine::Image* image = SlotImage(slot)) {
        const PlayerManager& players = ui_.Players();
        const std::string icon = IconPrefix(myType) + ui_.Tiles().GameTiles.at(myTile).color;
        auto it = players.CharacterIcons.find(icon);
        image->SetSprite(it != players.CharacterIcons.end() ? it->second : std::string());
        slot.Get()->SetActive(true);
        ui_.World().Tweens().Alpha(*image, 1, kPortraitShowSeconds);
        ui_.World().Tweens().PunchScale(*slot.Get(), {kPortraitPunch, kPortraitPunch, kPortraitPunch}, kPortraitPunchSeconds,
                                    kPortraitPunchVibrato, kPortraitPunchElasticity);
    }
    AIBuyIndex = AIBuyIndex + 1 > 2 ? 0 : AIBuyIndex + 1;
    // Not while the board view is open: the purchase is shown there already.
    if (engine::SceneObject* everything = Everything.Get(); everything && everything->ActiveSelf())
        CallForAttention(ui_.FindNamedComponent(BoardViewBTN.Get(), "Icon"), true);
}

void BoardViewScreen::RunAIBuyCountdown() {
    PlayerManager* players = (ui_.HasBoard() ? &ui_.Players() : nullptr);
    if (!players || !players->AIBuyList || players->AIBuyList->empty()) return;
    const auto& record = *players->AIBuyList;
    const int n = static_cast<int>(record.size());
    // The latest three purchases in slot order: the k-th purchase sits in slot k mod 3.
    int positions[3] = {n - 3, n - 2, n - 1};
    if (n >= 4 && n % 3 == 1) positions[0] = n - 1, positions[1] = n - 3, positions[2] = n - 2;
    if (n >= 4 && n % 3 == 2) positions[0] = n - 2, positions[1] = n - 1, positions[2] = n - 3;

    AIBuyFadeIndex = 0;
    AIBuyTokens.clear();
    aiBuyRest_.clear();
    AIListIndex.clear();
    AIListIndexCount = 0;
    engine::SceneObject* bigBoard = ui_.View() ? ui_.View()->BigBoard.Get() : nullptr;
    for (int position : positions) {
        if (position < 0) continue;
        const TileNames space = record[static_cast<size_t>(position)].first;
        engine::SceneObject* marker = BigMarker(ui_.FindNamedComponent(bigBoard, std::string(TileName(space))));
        if (!marker) continue;
        AIListIndex.push_back(space);
        AIBuyTokens[space] = marker;
        aiBuyRest_[space] = marker->LocalPosition();
        engine::Vec3 lifted = marker->LocalPosition();
        lifted.y += kDropHeight;
        marker->SetLocalPosition(lifted);
    }
    if (!AIListIndex.empty()) NextAIBuyCountdown();
}

void BoardViewScreen::NextAIBuyCountdown() {
    if (AIListIndexCount < 0 || AIListIndexCount >= static_cast<int>(AIListIndex.size())) return;
    const TileNames space = AIListIndex[static_cast<size_t>(AIListIndexCount)];
    engine::SceneObject* marker = AIBuyTokens[space].Get();
    ui_.Sound().PlayAIBuyAnnounce(space, BuyerOf(ui_.Players(), space));
    if (AIBuyFadeIndex >= 0 && AIBuyFadeIndex < static_cast<int>(AIBuyObjects.size()))
        if (engine::Image* image = SlotImage(AIBuyObjects[static_cast<size_t>(AIBuyFadeIndex)]))
            ui_.World().Tweens().Alpha(*image, 0, kPortraitFadeSeconds);
    AIBuyFadeIndex += 1;
    if (!marker) return;
    engine::TweenService& tweens = ui_.World().Tweens();
    marker->SetLocalScale({kLandingScaleFrom, kLandingScaleFrom, kLandingScaleFrom});
    tweens.Scale(*marker, kMarkerScale, kMarkerShrinkSeconds);
    tweens.LocalMoveY(*marker, aiBuyRest_[space].y, kDropSeconds).OnComplete([this] {
        AIListIndexCount += 1;
        if (AIListIndexCount < static_cast<int>(AIListIndex.size()))
            ui_.World().Timers().Once(kStepPause, [this] { NextAIBuyCountdown(); }, kAIBuyTimer, BoardViewBTN.Get());
        else
            AIListIndexCount = 0;
    });
}

void BoardViewScreen::StopAIBuyCountdown() {
    ui_.Sound().StopSound();
    ui_.World().Timers().Stop(kAIBuyTimer);
    // Only the show's own animations stop: the falling markers and the fading slots. Ending every
    // tween of the game would also freeze endless ones (the die's idle sway) for good.
    engine::TweenService& tweens = ui_.World().Tweens();
    for (const ObjectRef& slot : AIBuyObjects)
        if (engine::SceneObject* o = slot.Get()) tweens.Stop(*o, false);
    for (auto& [space, ref] : AIBuyTokens)
        if (engine::SceneObject* marker = ref.Get()) {
            tweens.Stop(*marker, false);
            marker->SetLocalPosition(aiBuyRest_[space]);
            marker->SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
        }
}

void BoardViewScreen::ClearAIBuyPortraits() {
    for (const ObjectRef& slot : AIBuyObjects)
        if (engine::Image* image = SlotImage(slot)) {
            image->SetSprite({});
            ui_.World().Tweens().Alpha(*image, 0, kPortraitShowSeconds);
        }
    AIBuyHUD.assign(3, PlayerAvatarTypes::Nobody);
    if (ui_.HasBoard()) ui_.Players().AIBuyList.reset();
    AIBuyIndex = 0;
}

void BoardViewScreen::ForgetAIBuys() {
    AIBuyIndex = 0;
    ui_.World().Timers().Stop(kAIBuyTimer);
    AIListIndexCount = 0;
    AIListIndex.clear();
    AIBuyTokens.clear();
}

// --- the trophy room ---

void BoardViewScreen::ViewTrophyRoom() {
    // The room opens from the board view and from the pause menu: closing it gives back
    // whichever was there, the board view's button only where it showed.
    engine::SceneObject* trophyButton = BoardViewTrophyButton.Get();
    trophyButtonBeforeRoom_ = trophyButton && trophyButton->ActiveSelf();
    SetShown(TrophyRoom.Get(), true);
    SetShown(BoardViewTrophyButton.Get(), false);
}

void BoardViewScreen::CloseTrophyRoom() {
    SetShown(TrophyRoom.Get(), false);
    SetShown(BoardViewTrophyButton.Get(), trophyButtonBeforeRoom_);
}

void BoardViewScreen::RevealTrophy(TileNames tileName, const std::map<std::string, std::string>& replacements,
                                   const std::string& toyPick) {
    engine::SceneObject* display = SceneBinder::Find(TrophyRoom.Get(), "Display" + std::string(TileName(tileName)));
    if (!display) return;
    // The decorated property is the third entry of the display's subtree.
    engine::SceneObject* decorated = nullptr;
    int index = 0;
    display->Walk([&](engine::SceneObject& o) {
        if (++index == 3) decorated = &o;
        return index < 3;
    });
    if (!decorated) return;
    decorated->SetActive(true);
    if (tileName == TileNames::ToyShop) {
        decorated = SceneBinder::Find(decorated, toyPick);
        if (!decorated) return;
        decorated->SetActive(true);
    }
    // "Shown" within the display: the room itself may be closed while this runs.
    std::function<void(engine::SceneObject&)> apply = [&](engine::SceneObject& o) {
        if (!o.ActiveSelf()) return;
        auto it = replacements.find(o.Name());
        if (it != replacements.end())
            if (auto* image = o.GetComponent<engine::Image>()) image->SetSprite(it->second);
        for (const auto& child : o.Children()) apply(*child);
    };
    apply(*decorated);
}

}  // namespace Managers
