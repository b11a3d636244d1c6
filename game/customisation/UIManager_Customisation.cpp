// The screen manager's side of the dress-up screens and the trophy room: opening a property's
// screen after a purchase, the toy shop's question, and the shelf of decorated properties.
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/TileEventManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

namespace {

using screens::SetShown;

// The title shows nothing until a toy is picked: transparent gold.
constexpr engine::Color kToyTitleColour{1, 0.7470618f, 0, 0};
constexpr float kTitleFadeSeconds = 0.01f;

}  // namespace

void UIManager::RunTileEvent() {
    World().Timers().Once(kRunTileDelay, [this] {
        const TileNames tile = Players().ActiveTileName;
        OnlyDimming();
        SetShown(BoardViewBTN.Get(), false);
        Sound().StopSound();
        if (tile == TileNames::ToyShop) ToyChoose();
        else Events().ExeTileEvent(tile);
    }, kRunTileTimer, Dimming.Get());
}

void UIManager::ToyChoose() {
    TileEventManager& events = Events();
    engine::SceneObject* father = events.TileEventFather.Get();
    engine::SceneObject* shop = FindNamedComponent(father, "ToyShop");
    if (!father || !shop) {
        // Without the toy shop's screen the purchase still completes.
        events.ExeTileEvent(TileNames::ToyShop);
        return;
    }
    SetShown(father, true);
    SetShown(shop, true);
    if (engine::SceneObject* title = FindNamedComponent(father, "BuildingNameText"))
        if (auto* label = title->FindComponent<engine::Label>()) label->SetColor(kToyTitleColour);
    SetShown(FindNamedComponent(shop, "PreSelect"), true);
    SetShown(events.OptionPanel.Get(), false);
    SetShown(events.ConfirmButton.Get(), false);
    SetShown(FindNamedComponent(shop, "Wrestler"), false);
    SetShown(FindNamedComponent(shop, "Doll"), false);
}

void UIManager::ToySelection(const std::string& Selection) {
    TileEventManager& events = Events();
    engine::SceneObject* father = events.TileEventFather.Get();
    SetShown(FindNamedComponent(FindNamedComponent(father, "ToyShop"), "PreSelect"), false);
    SetShown(events.OptionPanel.Get(), true);
    SetShown(events.ConfirmButton.Get(), true);
    if (engine::SceneObject* title = FindNamedComponent(father, "BuildingNameText"))
        if (auto* label = title->FindComponent<engine::Label>()) {
            label->SetText(Tiles().NiceNames[TileNames::ToyShop]);
            World().Tweens().Alpha(*label, 1, kTitleFadeSeconds);
        }
    events.ToyEvent(Selection);
}

void UIManager::ViewTrophyRoom() {
    // The room opens from the board view and from the pause menu: closing it gives back
    // whichever was there, the board view's button only where it showed.
    engine::SceneObject* trophyButton = BoardViewTrophyButton.Get();
    trophyButtonBeforeRoom_ = trophyButton && trophyButton->ActiveSelf();
    SetShown(TrophyRoom.Get(), true);
    SetShown(BoardViewTrophyButton.Get(), false);
}

void UIManager::CloseTrophyRoom() {
    SetShown(TrophyRoom.Get(), false);
    SetShown(BoardViewTrophyButton.Get(), trophyButtonBeforeRoom_);
}

void UIManager::RevealTrophy(TileNames tileName, const std::map<std::string, std::string>& replacements) {
    engine::SceneObject* display = FindNamedComponent(TrophyRoom.Get(), "Display" + std::string(TileName(tileName)));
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
        decorated = FindNamedComponent(decorated, Events().ToyPick);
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
