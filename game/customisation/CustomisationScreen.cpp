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
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

using screens::SetShown;

// The title shows nothing until a toy is picked: transparent gold.
constexpr engine::Color kToyTitleColour{1, 0.7470618f, 0, 0};
constexpr float kTitleFadeSeconds = 0.01f;

}  // namespace

void CustomisationScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    bind.RequireEach(canvas, {{"TrophyRoom", &TrophyRoom}});
    if (canvas)
        canvas->Walk([this](engine::SceneObject& o) {
            if (o.Name() == "TrophyRoomButton") screens::Listen(screens::ButtonOn(&o), [this] { ViewTrophyRoom(); });
            return true;
        });
    screens::Listen(screens::FirstButtonIn(TrophyRoom.Get()), [this] { CloseTrophyRoom(); });
}

void CustomisationScreen::HidePanels() { SetShown(TrophyRoom, false); }

void CustomisationScreen::RunTileEvent() {
    ui_.World().Timers().Once(kRunTileDelay, [this] {
        const TileNames tile = ui_.Players().ActiveTileName;
        ui_.OnlyDimming();
        SetShown(ui_.BoardViewBTN.Get(), false);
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
    if (engine::SceneObject* title = ui_.FindNamedComponent(father, "BuildingNameText"))
        if (auto* label = title->FindComponent<engine::Label>()) label->SetColor(kToyTitleColour);
    SetShown(ui_.FindNamedComponent(shop, "PreSelect"), true);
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
            label->SetText(ui_.Tiles().NiceNames[TileNames::ToyShop]);
            ui_.World().Tweens().Alpha(*label, 1, kTitleFadeSeconds);
        }
    events.ToyEvent(Selection);
}

void CustomisationScreen::ViewTrophyRoom() {
    // The room opens from the board view and from the pause menu: closing it gives back
    // whichever was there, the board view's button only where it showed.
    engine::SceneObject* trophyButton = ui_.BoardViewTrophyButton.Get();
    trophyButtonBeforeRoom_ = trophyButton && trophyButton->ActiveSelf();
    SetShown(TrophyRoom.Get(), true);
    SetShown(ui_.BoardViewTrophyButton.Get(), false);
}

void CustomisationScreen::CloseTrophyRoom() {
    SetShown(TrophyRoom.Get(), false);
    SetShown(ui_.BoardViewTrophyButton.Get(), trophyButtonBeforeRoom_);
}

void CustomisationScreen::RevealTrophy(TileNames tileName, const std::map<std::string, std::string>& replacements) {
    engine::SceneObject* display = ui_.FindNamedComponent(TrophyRoom.Get(), "Display" + std::string(TileName(tileName)));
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
        decorated = ui_.FindNamedComponent(decorated, ui_.Events().ToyPick);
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
