/*
 * Leads from a paid purchase to the dress-up screen of the property. RunTileEvent waits briefly,
 * clears the view and hands the space to TileEventManager, except for the toy shop, where
 * ToyChoose first shows a question. The answer comes back through ToySelection, which restores
 * what the question hid and passes the chosen toy on.
 */
#include "game/customisation/CustomisationScreen.h"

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

namespace Managers {

namespace {

using screens::SetShown;

// The title shows nothing until a toy is picked: transparent gold.
constexpr engine::Color kToyTitleColour{1, 0.7470618f, 0, 0};
constexpr float kTitleFadeSeconds = 0.01f;

}  // namespace

void CustomisationScreen::RunTileEvent() {
    ui_.World().Timers().Once(kRunTileDelay, [this] {
        // The space is read when the timer fires, not when it is set, so ActiveTileName must still
        // name the bought property after the delay.
        const TileNames tile = ui_.Players().ActiveTileName;
        ui_.OnlyDimming();
        SetShown(ui_.BoardViewer().BoardViewBTN.Get(), false);
        ui_.Sound().StopSound();
        if (tile == TileNames::ToyShop) ToyChoose();
        else ui_.Events().ExeTileEvent(tile);
    }, kRunTileTimer, ui_.Dimming.Get());
}

void CustomisationScreen::ToyChoose() {
    TileEventManager& events = ui_.Events();
    engine::SceneObject* father = events.TileEventFather.Get();
    engine::SceneObject* shop = ui_.FindNamedComponent(father, "ToyShop");
    if (!father || !shop) {
        // Without the toy shop's screen the purchase still completes.
        events.ExeTileEvent(TileNames::ToyShop);
        return;
    }
    SetShown(father, true);
    SetShown(shop, true);
    // Only the alpha of 0 hides the title here; ToySelection writes the text and brings the alpha
    // back to 1.
    if (engine::SceneObject* title = ui_.FindNamedComponent(father, "BuildingNameText"))
        if (auto* label = title->FindComponent<engine::Label>()) label->SetColor(kToyTitleColour);
    SetShown(ui_.FindNamedComponent(shop, "PreSelect"), true);
    // Options and confirm button stay hidden while no toy is picked; ToySelection shows them
    // again.
    SetShown(events.OptionPanel.Get(), false);
    SetShown(events.ConfirmButton.Get(), false);
    SetShown(ui_.FindNamedComponent(shop, "Wrestler"), false);
    SetShown(ui_.FindNamedComponent(shop, "Doll"), false);
}

void CustomisationScreen::ToySelection(const std::string& Selection) {
    TileEventManager& events = ui_.Events();
    engine::SceneObject* father = events.TileEventFather.Get();
    SetShown(ui_.FindNamedComponent(ui_.FindNamedComponent(father, "ToyShop"), "PreSelect"), false);
    SetShown(events.OptionPanel.Get(), true);
    SetShown(events.ConfirmButton.Get(), true);
    if (engine::SceneObject* title = ui_.FindNamedComponent(father, "BuildingNameText"))
        if (auto* label = title->FindComponent<engine::Label>()) {
            // The text is set here because ToyEvent opens its screen without changing the title.
            label->SetText(ui_.Tiles().NiceNames[TileNames::ToyShop]);
            ui_.World().Tweens().Alpha(*label, 1, kTitleFadeSeconds);
        }
    events.ToyEvent(Selection);
}

}  // namespace Managers
