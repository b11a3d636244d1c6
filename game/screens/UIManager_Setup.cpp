// Binding the screen manager to a scene: the menu's set-up forgets the board, the board's set-up
// looks up every panel by name, attaches the buttons' listeners, loads the sprite tables, makes
// the caption areas and opens the opening panel.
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

std::string UIManager::LoadSprite(const std::string& path) const {
    return World().GetResources().Exists(path, engine::Resources::PictureExtensions()) ? path
                                                                                                        : std::string();
}

void UIManager::BindCanvasNames(engine::SceneObject* canvas, SceneBinder& bind) {
    struct Binding {
        const char* name;
        ObjectRef* field;
    };
    const Binding bindings[] = {
        {"JailBars", &JailBars},         {"InJail", &InJail},
        {"PassGo", &PassGo},
        {"Dimming", &Dimming},
        {"AIBuy", &AIBuy},
        {"GoToJailUI", &GoToJail},       {"BoardViewButton", &BoardViewBTN},
        {"SellOutVictory", &endings_.SellOutVictory},
        {"TrophyButton", &BoardViewTrophyButton},
        {"GameIntro", &GameIntro},       {"Chance", &chance_.Chance},
        {"OutOfMoneyLoss", &endings_.OutOfMoneyLoss},
    };
    if (!canvas) return;
    // Depth-first, hidden objects included; a later object of a name replaces an earlier one.
    canvas->Walk([&](engine::SceneObject& o) {
        if (&o == canvas) return true;
        for (const Binding& b : bindings)
            if (o.Name() == b.name) *b.field = &o;
        if (o.Name() == "XtoMenuBtn") Listen(ButtonOn(&o), [this] { GoToMainBoard(); });
        return true;
    });
    for (const Binding& b : bindings)
        if (!*b.field) bind.Require(canvas, b.name);  // reported: the walk found none
}

void UIManager::BindPanels(SceneBinder& bind) {
    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Intro")), [this] { JailPayClick(); });
    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Freed")), [this] { JailFreedClick(); });
    Listen(FirstButtonIn(GoToJail.Get()), [this] { GoToJailClick(); });
    Listen(ButtonOn(bind.Require(GameIntro.Get(), "OKButton")), [this] { IntroButton(); });

    chance_.Bind(bind);

    Listen(ButtonOn(bind.Require(TurnIgnition.Get(), "IgnitionBackground")), [this] { IgniteTurn(); });
    auto image = [&bind](engine::SceneObject* panel, const char* name) -> engine::Image* {
        engine::SceneObject* o = bind.Require(panel, name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    IgnitionText = image(TurnIgnition.Get(), "IgnitionPrompt");
    IgnitionPortrait = image(TurnIgnition.Get(), "PlayerPortrait");
}

void UIManager::LoadMainInit() {
    SceneBinder bind(World());
    IntroSequenceStage = false;

    engine::SceneObject* canvas = bind.Require("UICanvas");
    Everything = bind.Require("Everything");

    AIBuyIndex = 0;

    BindCanvasNames(canvas, bind);
    if (board_.payments) board_.payments->Bind(bind, canvas);
    if (board_.customisation) board_.customisation->Bind(bind, canvas);
    MakeCaptionAreas(canvas);

    AIBuyObjects.clear();
    for (const char* slot : {"AIBuy1", "AIBuy2", "AIBuy3"})
        AIBuyObjects.emplace_back(bind.Require(BoardViewBTN.Get(), slot));
    AIBuyHUD.assign(3, PlayerAvatarTypes::Nobody);

    PlayerTurnIndicator = bind.Require("PlayerTurnIndicator");
    TurnIgnition = bind.Require("TurnIgnition");
    PlaneDrop = bind.Require("PlaneDrop");
    UIHighlight = bind.Require("UIHighlight");

    pause_.Bind(bind);

    endings_.Bind(bind);
    Listen(FirstButtonIn(AIBuy.Get()), [this] { GoToMainBoard(); });

    BindPanels(bind);

    BindBoardView();

    LoadSpriteTables();
    if (engine::SceneObject* dim = Dimming.Get()) dim->SetActive(true);
    if (engine::SceneObject* intro = GameIntro.Get()) {
        intro->SetActive(true);
        World().Timers().Once(kStartPromptDelay, [this] {
            Sound().PlayEventVO(SoundManager::VOEvents::StartPrompt);
        }, {}, intro);
    }
    Sound().PrepareBoardLines();
    BindingMisses = bind.Missing();
}

void UIManager::LoadSpriteTables() {
    BuildingSprites.clear();
    for (std::string_view name : kTileNameTexts) {
        if (IsChanceName(name) || name == "GO" || name == "GoToJail" || name == "Jail" || name == "FreeParking") continue;
        BuildingSprites[std::string(name)] = LoadSprite("Sprites/Board/Buildings/Portraits/" + std::string(name));
    }
    TurnDiceIcons.clear();
    for (int face = 1; face <= 6; ++face) TurnDiceIcons[face] = LoadSprite("Sprites/Dice/Dice" + std::to_string(face));
    TurnText = {
        {PlayerAvatarTypes::Dino, LoadSprite("Sprites/UIElements/HUD/DinoText")},
        {PlayerAvatarTypes::Player, LoadSprite("Sprites/UIElements/HUD/PlayerText")},
        {PlayerAvatarTypes::Scottie, LoadSprite("Sprites/UIElements/HUD/ScottieText")},
        {PlayerAvatarTypes::Penguin, LoadSprite("Sprites/UIElements/HUD/PenguinText")},
        {PlayerAvatarTypes::RubberDuck, LoadSprite("Sprites/UIElements/HUD/DuckText")},
    };
}

}  // namespace Managers
