// Binding the screen manager to a scene: the menu's set-up forgets the board and binds the menu;
// the board's set-up looks up the panels the screens share, has each screen component bind its
// own objects and buttons, loads the sprite tables, makes the caption areas and opens the
// opening panel.
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/PaymentPanels.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UIManager.h"

namespace Managers {

using screens::ButtonOn;
using screens::FirstButtonIn;
using screens::Listen;
using screens::LoadMenu;

// Only checks that a picture exists and hands the path back as the sprite's key; nothing is loaded
// here.
std::string UIManager::LoadSprite(const std::string& path) const {
    return World().GetResources().Exists(path, engine::Resources::PictureExtensions()) ? path
                                                                                                        : std::string();
}

void UIManager::BindCanvasNames(engine::SceneObject* canvas, SceneBinder& bind) {
    bind.RequireEach(canvas, {{"Dimming", &Dimming}, {"AIBuy", &AIBuy}});
    if (!canvas) return;
    // The whole canvas is walked because more than one panel may carry a close button of this
    // name, and each one found must lead back to the board.
    canvas->Walk([this](engine::SceneObject& o) {
        if (o.Name() == "XtoMenuBtn") Listen(ButtonOn(&o), [this] { GoToMainBoard(); });
        return true;
    });
}

void UIManager::LoadStartInit() {
    SceneBinder bind(World());
    // With these handles empty, captions have no area to appear in while the menu is up.
    for (ObjectRef* area : {&smallTextArea, &mediumTextArea, &bigTextArea, &bigDownTextArea}) area->Reset();
    menu_.Bind(bind);
    pause_.SyncAudioSwitches();
    BindingMisses = bind.Missing();
}

// The order matters: AIBuy and GameIntro are used further down and are filled by BindCanvasNames
// and turnFlow_.Bind. BindBoard should have run before this, or the payment panels are skipped.
void UIManager::LoadMainInit() {
    SceneBinder bind(World());

    engine::SceneObject* canvas = bind.Require("UICanvas");
    BindCanvasNames(canvas, bind);
    if (board_.payments) board_.payments->Bind(bind, canvas);
    MakeCaptionAreas(canvas);

    turnFlow_.Bind(bind, canvas);

    pause_.Bind(bind);

    endings_.Bind(bind, canvas);
    // Tapping the friend's purchase panel closes it the same way as the close buttons do.
    Listen(FirstButtonIn(AIBuy.Get()), [this] { GoToMainBoard(); });

    chance_.Bind(bind, canvas);

    boardView_.Bind(bind, canvas);

    LoadSpriteTables();
    if (engine::SceneObject* dim = Dimming.Get()) dim->SetActive(true);
    if (engine::SceneObject* intro = turnFlow_.GameIntro.Get()) {
        intro->SetActive(true);
        // The spoken prompt belongs to the opening panel, so a scene without that panel stays
        // silent.
        World().Timers().Once(kStartPromptDelay, [this] {
            Sound().PlayEventVO(SoundManager::VOEvents::StartPrompt);
        }, {}, intro);
    }
    Sound().PrepareBoardLines();
    // Copied last, once every component has used the binder, so the list covers the whole set-up.
    BindingMisses = bind.Missing();
}

void UIManager::LoadSpriteTables() {
    BuildingSprites.clear();
    for (std::string_view name : kTileNameTexts) {
        // Chance tiles and the four corners are not buildings and get no entry at all, whereas a
        // building whose picture is missing keeps its entry with an empty path.
        if (IsChanceName(name) || name == "GO" || name == "GoToJail" || name == "Jail" || name == "FreeParking") continue;
        BuildingSprites[std::string(name)] = LoadSprite("Sprites/Board/Buildings/Portraits/" + std::string(name));
    }
    // The dice and turn-text tables belong to the turn-flow component and are only filled from
    // here.
    std::map<int, std::string>& diceIcons = turnFlow_.TurnDiceIcons;
    diceIcons.clear();
    // Keys are the die faces themselves, so face 3 maps to "Sprites/Dice/Dice3".
    for (int face = 1; face <= 6; ++face) diceIcons[face] = LoadSprite("Sprites/Dice/Dice" + std::to_string(face));
    turnFlow_.TurnText = {
        {PlayerAvatarTypes::Dino, LoadSprite("Sprites/UIElements/HUD/DinoText")},
        {PlayerAvatarTypes::Player, LoadSprite("Sprites/UIElements/HUD/PlayerText")},
        {PlayerAvatarTypes::Scottie, LoadSprite("Sprites/UIElements/HUD/ScottieText")},
        {PlayerAvatarTypes::Penguin, LoadSprite("Sprites/UIElements/HUD/PenguinText")},
        {PlayerAvatarTypes::RubberDuck, LoadSprite("Sprites/UIElements/HUD/DuckText")},
    };
}

}  // namespace Managers
