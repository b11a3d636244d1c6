// The screen manager's side of the dress-up screens: opening a property's screen after a
// purchase and the toy shop's question. The trophy room is the board view's (BoardViewScreen).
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
// At 0.01 s the fade is shorter than one frame at 60 frames per second (about 0.017 s), so the
// title appears practically at once.
constexpr float kTitleFadeSeconds = 0.01f;

}  // namespace

void UIManager::RunTileEvent() {
    World().Timers().Once(kRunTileDelay, [this] {
        const TileNames tile = Players().ActiveTileName;
        OnlyDimming();
        SetShown(BoardViewer().BoardViewBTN.Get(), false);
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

}  // namespace Managers
