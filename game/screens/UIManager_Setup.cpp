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
        ObjectRef UIManager::*field;
    };
    static const Binding kBindings[] = {
        {"JailBars", &UIManager::JailBars},         {"InJail", &UIManager::InJail},
        {"PassGo", &UIManager::PassGo},             {"Operand", &UIManager::OperandVar},
        {"Dimming", &UIManager::Dimming},           {"Equals", &UIManager::EqualVar},
        {"PlayerRent", &UIManager::PlayerRent},     {"GotCustomer", &UIManager::GotCustomer},
        {"AIBuy", &UIManager::AIBuy},               {"MathBkg", &UIManager::MathBkg},
        {"GoToJailUI", &UIManager::GoToJail},       {"BoardViewButton", &UIManager::BoardViewBTN},
        {"TrophyRoom", &UIManager::TrophyRoom},     {"SellOutVictory", &UIManager::SellOutVictory},
        {"TrophyButton", &UIManager::BoardViewTrophyButton},
        {"GameIntro", &UIManager::GameIntro},       {"Chance", &UIManager::Chance},
        {"A", &UIManager::AVar},                    {"C", &UIManager::CVar},
        {"B", &UIManager::BVar},                    {"PlayerPaid", &UIManager::PlayerPaid},
        {"OutOfMoneyLoss", &UIManager::OutOfMoneyLoss}, {"PlayerBuy", &UIManager::PlayerBuy},
    };
    if (!canvas) return;
    // Depth-first, hidden objects included; a later object of a name replaces an earlier one.
    canvas->Walk([&](engine::SceneObject& o) {
        if (&o == canvas) return true;
        for (const Binding& b : kBindings)
            if (o.Name() == b.name) this->*b.field = &o;
        if (o.Name() == "TrophyRoomButton") Listen(ButtonOn(&o), [this] { ViewTrophyRoom(); });
        if (o.Name() == "XtoMenuBtn") Listen(ButtonOn(&o), [this] { GoToMainBoard(); });
        return true;
    });
    for (const Binding& b : kBindings)
        if (!(this->*b.field)) bind.Require(canvas, b.name);  // reported: the walk found none
}

void UIManager::BindPanels(SceneBinder& bind) {
    Listen(FirstButtonIn(SellOutVictory.Get()), [this] { LoadMenu(World()); });
    Listen(FirstButtonIn(OutOfMoneyLoss.Get()), [this] { LoadMenu(World()); });
    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Intro")), [this] { JailPayClick(); });
    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Freed")), [this] { JailFreedClick(); });
    Listen(FirstButtonIn(GoToJail.Get()), [this] { GoToJailClick(); });
    Listen(ButtonOn(bind.Require(GameIntro.Get(), "OKButton")), [this] { IntroButton(); });

    auto firstLabel = [&bind](engine::SceneObject* panel, const char* name) -> engine::Label* {
        engine::SceneObject* o = bind.Require(panel, name);
        return o ? o->FindComponent<engine::Label>() : nullptr;
    };
    PlayerBuyPrompt = firstLabel(PlayerBuy.Get(), "PurchasePrompt");
    PlayerRentPrompt = firstLabel(PlayerRent.Get(), "RentPrompt");
    GetPaidPrompt = firstLabel(PlayerPaid.Get(), "GetPaidPrompt");
    PostBuy = bind.Require(PlayerBuy.Get(), "PostBuy");
    PreBuy = bind.Require(PlayerBuy.Get(), "PreBuy");

    // Money: the deed after a purchase, the customer prompt's tap, and the pass-GO slate.
    Listen(ButtonOn(bind.Require(PostBuy.Get(), "Deed")), [this] { BuyDeedClick(); });
    Listen(ButtonOn(bind.Require(GotCustomer.Get(), "IgnitionBackground")), [this] { PlayerGetsPaid(); });
    Listen(ButtonOn(RoundSlate.Get()), [this] { CloseRoundSlate(); });

    SelectionChance = bind.Require(Chance.Get(), "Selection");
    ResultChance = bind.Require(Chance.Get(), "Result");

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
    Fireworks = bind.Require("Fireworks");

    isEndGame = false;
    AIBuyIndex = 0;

    BindCanvasNames(canvas, bind);
    MakeCaptionAreas(canvas);

    AIBuyObjects.clear();
    for (const char* slot : {"AIBuy1", "AIBuy2", "AIBuy3"})
        AIBuyObjects.emplace_back(bind.Require(BoardViewBTN.Get(), slot));
    AIBuyHUD.assign(3, PlayerAvatarTypes::Nobody);

    PlayerTurnIndicator = bind.Require("PlayerTurnIndicator");
    TurnIgnition = bind.Require("TurnIgnition");
    PlaneDrop = bind.Require("PlaneDrop");
    Wallet = bind.Require("HumanWallet");
    UIHighlight = bind.Require("UIHighlight");

    pause_.Bind(bind);

    OneMoney = "Prefabs/OneMoney";
    FreeMoney = "Prefabs/FreeMoney";

    Listen(FirstButtonIn(TrophyRoom.Get()), [this] { CloseTrophyRoom(); });

    RoundSlate = bind.Require(PassGo.Get(), "RoundSlate");
    Listen(FirstButtonIn(AIBuy.Get()), [this] { GoToMainBoard(); });

    BindPanels(bind);

    BindChanceScreens();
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
