// The board scenes hold every object the screen manager looks up, with the components and the
// children its screens use, every picture and text they name exists, and the set-up binds them.
#include "ScreensFixture.h"

#include "engine/assets/Resources.h"
#include "game/board/DiceRoller.h"
#include "game/i18n/Localization.h"
#include "game/screens/SceneBinder.h"

#include <set>

namespace screenstest {
namespace {

class BoardScreensContract : public ScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { LoadBoard(GetParam()); }

    engine::SceneObject* Canvas() { return Find("UICanvas"); }
    // The object named `name` under `top` (top itself first), hidden ones included.
    engine::SceneObject* Under(engine::SceneObject* top, const std::string& name) { return top ? top->Find(name) : nullptr; }
    // How many objects of that name lie under the canvas.
    int CountUnderCanvas(const std::string& name) {
        int n = 0;
        Canvas()->Walk([&](engine::SceneObject& o) { n += o.Name() == name; return true; });
        return n;
    }
};

// The set-up binds through the same loud lookups: a scene that keeps the contract binds
// without a report, and one that breaks it names what is missing, where and in which scene.
TEST_P(BoardScreensContract, TheSetUpFindsEverythingItLooksUpAndNamesWhatASceneLacks) {
    EXPECT_EQ(Screens().BindingMisses, std::vector<std::string>{});
    engine::SceneObject* passGo = Find("PassGo");
    Under(passGo, "RoundSlate")->SetName("Slate");
    Find("Fireworks")->SetName("Sparks");
    // The payments bind through the same binder, though they are not the screen manager's.
    engine::SceneObject* buy = Find("PlayerBuy");
    Under(buy, "PostBuy")->SetName("AfterBuy");
    Screens().LoadMainInit();
    const std::string scene = GetParam();
    const std::vector<std::string> expected = {
        "no \"PostBuy\" under " + Managers::SceneBinder::PathOf(*buy) + " in scene " + scene,
        "no \"Fireworks\" in scene " + scene,
        "no \"RoundSlate\" under " + Managers::SceneBinder::PathOf(*passGo) + " in scene " + scene,
    };
    EXPECT_EQ(Screens().BindingMisses, expected);
    EXPECT_FALSE(Screens().Endings().RoundSlate);
    EXPECT_FALSE(Payments().PostBuy);
}

TEST_P(BoardScreensContract, EveryNameTheSetUpLooksUpExistsOnceWithWhatItNeeds) {
    for (const char* name : {"UICanvas", "Everything", "Fireworks", "PlayerTurnIndicator", "TurnIgnition", "PauseMenu",
                             "PlaneDrop", "HumanWallet", "UIHighlight"})
        EXPECT_TRUE(Find(name)) << name;
    ASSERT_TRUE(Canvas()->GetComponent<engine::Canvas>());

    // Names the set-up keeps from its walk of the canvas: exactly one of each, so no later
    // object of the same name takes the field.
    for (const char* name : {"JailBars", "InJail", "PassGo", "Operand", "Dimming", "Equals", "PlayerRent", "GotCustomer",
                             "AIBuy", "MathBkg", "GoToJailUI", "BoardViewButton", "TrophyRoom", "SellOutVictory",
                             "TrophyButton", "GameIntro", "Chance", "A", "C", "B", "PlayerPaid", "OutOfMoneyLoss",
                             "PlayerBuy", "XtoMenuBtn"})
        EXPECT_EQ(CountUnderCanvas(name), 1) << name;
    EXPECT_GE(CountUnderCanvas("TrophyRoomButton"), 1);
    for (const char* name : {"A", "B", "C", "Operand", "Equals"}) {
        auto* label = Under(Canvas(), name)->GetComponent<engine::Label>();
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->Alpha(), 0) << name << " is invisible between payments";
    }
    EXPECT_FALSE(Under(Canvas(), "MathBkg")->ActiveSelf()) << "the sum's background is hidden at the start";

    // Objects found inside other panels, and the buttons the set-up attaches to.
    struct Inside { const char* panel; const char* child; bool button; };
    const Inside inside[] = {
        {"BoardViewButton", "AIBuy1", false}, {"BoardViewButton", "AIBuy2", false}, {"BoardViewButton", "AIBuy3", false},
        {"BoardViewButton", "Icon", false}, {"BoardViewButton", "BoardViewButton", true},
        {"PauseMenu", "PrimaryMenu", false}, {"PauseMenu", "QuitConfirm", false},
        {"QuitConfirm", "CancelButton", true}, {"QuitConfirm", "OKButton", true},
        {"PauseMenu", "ResumeButton", true}, {"PauseMenu", "QuitButton", true}, {"PauseMenu", "SoundOnOff", true},
        {"PauseMenu", "MusicOnOff", true}, {"PauseMenu", "TrophyRoomButton", true},
        {"PassGo", "RoundSlate", true}, {"PassGo", "PassGoPrompt", false}, {"PassGo", "MoneyGroup", false},
        {"PassGo", "CollectSalary", false},
        {"InJail", "Intro", false}, {"InJail", "Freed", false}, {"InJail", "Payment", false},
        {"InJail", "MoneyGroup", false}, {"InJail", "InJailPrompt", false}, {"InJail", "FreedPrompt", false},
        {"GameIntro", "OKButton", true}, {"GameIntro", "StartPrompt", false}, {"GameIntro", "RollPrompt", false},
        {"PlayerBuy", "PurchasePrompt", false}, {"PlayerBuy", "PostBuy", false}, {"PlayerBuy", "PreBuy", false},
        {"PostBuy", "Deed", true}, {"PlayerRent", "RentPrompt", false}, {"PlayerPaid", "GetPaidPrompt", false},
        {"TurnIgnition", "IgnitionBackground", true}, {"TurnIgnition", "IgnitionPrompt", false},
        {"TurnIgnition", "PlayerPortrait", false}, {"GotCustomer", "IgnitionBackground", true},
        {"GotCustomer", "PlayerPortrait", false}, {"Chance", "Selection", false}, {"Chance", "Result", false},
        {"TrophyButton", "TrophyRoomButton", true}, {"PlaneDrop", "DiceParachute", false},
        {"PlaneDrop", "RollingDice", false}, {"PlayerTurnIndicator", "Prompt", false},
        {"PlayerTurnIndicator", "MMan", false}, {"SellOutVictory", "RoundSlate", true},
        {"SellOutVictory", "PreSlate", false}, {"OutOfMoneyLoss", "RoundSlate", true},
        {"OutOfMoneyLoss", "NoMoneyPrompt", false},
    };
    for (const Inside& i : inside) {
        engine::SceneObject* o = Under(Find(i.panel), i.child);
        ASSERT_TRUE(o) << i.panel << "/" << i.child;
        if (i.button) {
            EXPECT_TRUE(o->GetComponent<engine::Button>()) << i.panel << "/" << i.child << " carries a button";
        }
    }
    // Panels whose first button the set-up wires, hidden ones included.
    for (const char* panel : {"TrophyRoom", "AIBuy", "SellOutVictory", "OutOfMoneyLoss", "GoToJailUI", "Intro", "Freed", "Result"})
        EXPECT_TRUE(Find(panel)->FindComponent<engine::Button>()) << panel;
    EXPECT_EQ(Find("GoToJailUI")->FindComponents<engine::Button>().size(), 1u) << "the go-to-jail panel has one button";
    for (const char* label : {"PurchasePrompt", "RentPrompt", "GetPaidPrompt", "PassGoPrompt", "NoMoneyPrompt"})
        EXPECT_TRUE(Find(label)->FindComponent<engine::Label>()) << label;
    for (auto [panel, image] : {std::pair{"TurnIgnition", "IgnitionPrompt"}, {"TurnIgnition", "PlayerPortrait"},
                                {"GotCustomer", "PlayerPortrait"}, {"PauseMenu", "MusicOnOff"}, {"PauseMenu", "SoundOnOff"},
                                {"BoardViewButton", "Icon"}, {"BoardViewButton", "AIBuy1"}})
        EXPECT_TRUE(Find(panel)->Find(image)->GetComponent<engine::Image>()) << panel << "/" << image;
}

TEST_P(BoardScreensContract, TheTurnPanelsHoldTheirPartsInTheOrderTheScreensReadThem) {
    // The opening panel starts on its greeting.
    EXPECT_TRUE(Find("StartPrompt")->ActiveSelf());
    EXPECT_FALSE(Find("RollPrompt")->ActiveSelf());
    // The plane is the first picture of the plane drop; parachute and die wait hidden, and the
    // die hangs from the parachute until it lets go.
    engine::SceneObject* drop = Find("PlaneDrop");
    EXPECT_EQ(drop->FindComponent<engine::Image>()->Object().Name(), "Plane");
    EXPECT_FALSE(Find("DiceParachute")->ActiveSelf());
    EXPECT_FALSE(Find("RollingDice")->ActiveSelf());
    EXPECT_EQ(Find("RollingDice")->Parent(), Find("DiceParachute"));
    EXPECT_TRUE(Find("RollingDice")->GetComponent<DiceRoller>());
    // The roll panel: a die to throw, and its first label is the roll request inside the prompt.
    engine::SceneObject* roll = Find("PlayerTurnIndicator");
    ASSERT_TRUE(roll->FindComponent<DiceRoller>());
    EXPECT_TRUE(roll->FindComponent<engine::Label>()->Object().IsDescendantOf(Find("Prompt")));
    // The bars are the jail bars' first picture, waiting above the screen.
    auto* bars = Find("JailBars")->FindComponent<engine::Image>();
    ASSERT_TRUE(bars);
    EXPECT_FLOAT_EQ(bars->Object().LocalPosition().y, 465);
    // Chance: the selection's first layout rectangles are itself and the three cards, the only
    // buttons in it; the result's second picture is the card face and its first button applies it.
    std::vector<engine::SceneObject*> rects;
    Find("Selection")->Walk([&](engine::SceneObject& o) { rects.push_back(&o); return true; });
    ASSERT_GE(rects.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(rects[i]->GetComponent<engine::Button>()) << rects[i]->Name();
    EXPECT_EQ(Find("Selection")->FindComponents<engine::Button>().size(), 3u);
    auto images = Find("Result")->FindComponents<engine::Image>();
    ASSERT_GE(images.size(), 2u);
    EXPECT_EQ(images[1]->Object().Name(), "CardFace");
    // Every results slate has its rows, totals and indicator, the indicator beside the rows.
    for (const char* panel : {"PassGo", "SellOutVictory", "OutOfMoneyLoss"}) {
        engine::SceneObject* slate = Find(panel)->Find("RoundSlate");
        for (const char* part : {"First", "Second", "Third", "Fourth"}) EXPECT_TRUE(slate->Find(part)->GetComponent<engine::Image>());
        for (const char* part : {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"})
            EXPECT_TRUE(slate->Find(part)->GetComponent<engine::Label>());
        EXPECT_EQ(slate->Find("PlayerIndicator")->Parent(), slate->Find("First")->Parent()) << panel;
    }
    // Paying panels: the bill slots and the wallet spot, the hint pointer and the named parts.
    for (const char* panel : {"PlayerBuy", "PlayerRent", "PlayerPaid", "PassGo", "InJail"}) {
        engine::SceneObject* group = Find(panel)->Find("MoneyGroup");
        for (const char* part : {"WalletSpot", "One", "Two", "Three", "Four", "Five"}) EXPECT_TRUE(group->Find(part)) << panel << "/" << part;
        EXPECT_EQ(Find(panel)->Find("One")->Parent(), group) << panel << ": the first \"One\" is the bill slot";
    }
    for (const char* panel : {"PlayerBuy", "PlayerRent", "PlayerPaid"}) {
        engine::SceneObject* p = Find(panel);
        EXPECT_TRUE(p->Find("Skyline")->GetComponent<engine::TextureImage>()) << panel;
        EXPECT_TRUE(p->Find("Table")->GetComponent<engine::Image>()) << panel;
        EXPECT_TRUE(p->Find("Pointer")) << panel;
    }
    for (auto [panel, part] : {std::pair{"PlayerBuy", "Building"}, {"PlayerRent", "Building"}, {"PlayerRent", "RentOwner"},
                               {"PlayerPaid", "PlayerProperty"}, {"PlayerPaid", "AIPlayer"}})
        EXPECT_TRUE(Find(panel)->Find(part)->GetComponent<engine::Image>()) << panel << "/" << part;
    EXPECT_TRUE(Find("PlayerPaid")->Find("SubjectTarget"));
    // The trophy room: a display per property whose third entry is the decorated property.
    for (const auto& [name, sprite] : Screens().BuildingSprites) {
        engine::SceneObject* display = Find("TrophyRoom")->Find("Display" + name);
        ASSERT_TRUE(display) << name;
        std::vector<engine::SceneObject*> entries;
        display->Walk([&](engine::SceneObject& o) { entries.push_back(&o); return true; });
        ASSERT_GE(entries.size(), 3u);
        EXPECT_FALSE(entries[2]->ActiveSelf()) << name << ": hidden until decorated";
    }
}

TEST_P(BoardScreensContract, EveryPictureAndTextOfTheScreensExists) {
    auto pictureExists = [&](const std::string& path) {
        return resources_->Exists(path, engine::Resources::PictureExtensions());
    };
    Canvas()->Walk([&](engine::SceneObject& o) {
        if (auto* i = o.GetComponent<engine::Image>(); i && !i->sprite.empty()) {
            EXPECT_TRUE(pictureExists(i->sprite)) << o.Name() << ": " << i->sprite;
        }
        if (auto* t = o.GetComponent<engine::TextureImage>()) {
            EXPECT_TRUE(pictureExists(t->texture)) << o.Name();
        }
        if (auto* l = o.GetComponent<Localization>()) {
            EXPECT_TRUE(o.GetComponent<engine::Label>()) << o.Name();
            EXPECT_EQ(Localization::ResolveStringValue(l->id).find(" missing in "), std::string::npos) << o.Name() << ": " << l->id;
        }
        return true;
    });
    // Recipe pictures name layers that exist, and text layers keys of the table.
    for (const std::string& path : resources_->List("Sprites/UIElements", {".recipe.json"}, true)) {
        auto file = resources_->Resolve(path, {".recipe.json"});
        ASSERT_TRUE(file);
        for (const auto& layer : resources_->Json(*file).at("layers")) {
            if (layer.contains("svg")) {
                EXPECT_TRUE(pictureExists(layer["svg"].get<std::string>())) << path;
            }
            if (layer.contains("text")) {
                EXPECT_EQ(Localization::ResolveStringValue(layer["text"].get<std::string>()).find(" missing in "), std::string::npos) << path;
            }
        }
    }
}

TEST_P(BoardScreensContract, TheSetUpBindsThePanelsTheSpriteTablesAndTheOpeningPanel) {
    Managers::UIManager& ui = Screens();
    Managers::PaymentScreen& pay = Payments();
    for (auto [field, name] : {std::pair{&pay.PlayerBuy, "PlayerBuy"}, {&pay.PlayerRent, "PlayerRent"}, {&pay.PlayerPaid, "PlayerPaid"},
                               {&ui.ChanceCards().Chance, "Chance"}, {&ui.ChanceCards().SelectionChance, "Selection"}, {&ui.ChanceCards().ResultChance, "Result"},
                               {&ui.AIBuy, "AIBuy"}, {&ui.BoardViewer().Everything, "Everything"}, {&ui.BoardViewer().BoardViewBTN, "BoardViewButton"},
                               {&pay.PostBuy, "PostBuy"}, {&pay.PreBuy, "PreBuy"}, {&ui.Pause().PrimaryPauseMenu, "PrimaryMenu"},
                               {&ui.Pause().PauseConfirm, "QuitConfirm"}, {&ui.Endings().SellOutVictory, "SellOutVictory"},
                               {&ui.Endings().OutOfMoneyLoss, "OutOfMoneyLoss"}, {&ui.TurnFlow().InJail, "InJail"}, {&ui.TurnFlow().GoToJail, "GoToJailUI"},
                               {&ui.TurnFlow().GameIntro, "GameIntro"}, {&ui.Dimming, "Dimming"}, {&ui.TurnFlow().PassGo, "PassGo"},
                               {&pay.GotCustomer, "GotCustomer"}, {&ui.Endings().Fireworks, "Fireworks"},
                               {&ui.TurnFlow().PlayerTurnIndicator, "PlayerTurnIndicator"}, {&ui.Pause().PauseMenu, "PauseMenu"},
                               {&ui.TurnFlow().TurnIgnition, "TurnIgnition"}, {&ui.TurnFlow().PlaneDrop, "PlaneDrop"}, {&ui.TurnFlow().UIHighlight, "UIHighlight"},
                               {&ui.BoardViewer().TrophyRoom, "TrophyRoom"}, {&ui.TurnFlow().JailBars, "JailBars"}, {&pay.Wallet, "HumanWallet"},
                               {&pay.AVar, "A"}, {&pay.OperandVar, "Operand"}, {&pay.BVar, "B"}, {&pay.CVar, "C"},
                               {&pay.EqualVar, "Equals"}, {&pay.MathBkg, "MathBkg"}, {&ui.BoardViewer().BoardViewTrophyButton, "TrophyButton"}}) {
        ASSERT_TRUE(*field) << name;
        EXPECT_EQ(field->Get()->Name(), name);
    }
    EXPECT_EQ(ui.Endings().RoundSlate.Get(), Find("PassGo")->Find("RoundSlate"));
    ASSERT_EQ(ui.BoardViewer().AIBuyObjects.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui.BoardViewer().AIBuyObjects[static_cast<size_t>(i)]->Name(), "AIBuy" + std::to_string(i + 1));
    EXPECT_EQ(ui.BoardViewer().AIBuyHUD, std::vector<Managers::PlayerAvatarTypes>(3, Managers::PlayerAvatarTypes::Nobody));
    EXPECT_EQ(&pay.PlayerBuyPrompt->Object(), Find("PurchasePrompt"));
    EXPECT_EQ(&ui.TurnFlow().IgnitionText->Object(), Find("IgnitionPrompt"));
    EXPECT_EQ(pay.OneMoney, "Prefabs/OneMoney");
    EXPECT_EQ(pay.FreeMoney, "Prefabs/FreeMoney");

    // Sixteen building portraits, none for the chance spaces and the four corners.
    EXPECT_EQ(ui.BuildingSprites.size(), 16u);
    for (const char* corner : {"GO", "Jail", "FreeParking", "GoToJail", "Chance1", "Chance4"}) EXPECT_FALSE(ui.BuildingSprites.count(corner));
    EXPECT_TRUE(ui.BuildingSprites.count("GOKarts"));
    for (int face = 1; face <= 6; ++face) EXPECT_EQ(ui.TurnFlow().TurnDiceIcons.at(face), "Sprites/Dice/Dice" + std::to_string(face));
    EXPECT_EQ(ui.TurnFlow().TurnText.size(), 5u);
    EXPECT_EQ(ui.TurnFlow().TurnText.at(Managers::PlayerAvatarTypes::Player), "Sprites/UIElements/HUD/PlayerText");
    for (const auto& [avatar, sprite] : ui.TurnFlow().TurnText) EXPECT_FALSE(sprite.empty());

    EXPECT_TRUE(ui.Pause().MusicOn);
    EXPECT_TRUE(ui.Pause().SFXOn);
    EXPECT_FALSE(ui.Endings().isEndGame);
    EXPECT_FALSE(ui.TurnFlow().IntroSequenceStage);
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("GameIntro"));
    // The root's first turn-prompt update shows the die's face 1.
    EXPECT_EQ(ui.TurnFlow().IgnitionPortrait->sprite, "Sprites/Dice/Dice1");
    EXPECT_EQ(ui.TurnFlow().IgnitionText->sprite, "Sprites/UIElements/HUD/PlayerText");
}

INSTANTIATE_TEST_SUITE_P(BothBoardScenes, BoardScreensContract, ::testing::Values("Main", "MainB"));

TEST_F(ScreensFixture, ASecondBoardLoadRebindsEveryFieldAndMakesFourNewCaptionAreas) {
    LoadBoard();
    Managers::UIManager& ui = Screens();
    engine::SceneObject* firstArea = ui.smallTextArea.Get();
    ui.TurnFlow().IntroButton();  // a game under way
    ui.Endings().isEndGame = true;
    LoadBoard("MainB");
    EXPECT_FALSE(ui.TurnFlow().IntroSequenceStage);
    EXPECT_FALSE(ui.Endings().isEndGame);
    ASSERT_TRUE(ui.smallTextArea);
    EXPECT_NE(ui.smallTextArea.Get(), firstArea);
    for (const auto* area : {&ui.smallTextArea, &ui.mediumTextArea, &ui.bigTextArea, &ui.bigDownTextArea}) {
        ASSERT_TRUE(*area);
        EXPECT_EQ(area->Get()->Parent(), Find("UICanvas"));
    }
    int areas = 0;
    Find("UICanvas")->Walk([&](engine::SceneObject& o) { areas += o.Name().find("TextArea") != std::string::npos; return true; });
    EXPECT_EQ(areas, 4);
    EXPECT_EQ(ui.TurnFlow().GameIntro.Get(), Find("GameIntro"));
    EXPECT_TRUE(Shown("GameIntro"));
    EXPECT_FALSE(Find("RollPrompt")->ActiveSelf());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// Every panel, opened on its own, lies inside the screen of a wide phone and of a 4:3 tablet.
class PanelsFit : public ScreensFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(PanelsFit, EveryPanelLiesInsideTheScreen) {
    platform_.GetDevice().screenSize = GetParam();
    LoadBoard();
    const engine::Vec2 screen = GetParam();
    // Pictures that start off the screen on purpose, or fill it from edge to edge.
    const std::set<std::string> offScreen = {"Plane", "Bars", "Backdrop", "Skyline", "VictoryBurst"};
    for (const char* panel : {"GameIntro", "PlaneDrop", "TurnIgnition", "UIHighlight", "GotCustomer", "PlayerTurnIndicator",
                              "PassGo", "GoToJailUI", "InJail", "Chance", "PlayerBuy", "PlayerRent", "PlayerPaid", "AIBuy",
                              "TrophyRoom", "SellOutVictory", "OutOfMoneyLoss", "Fireworks", "PauseMenu", "MathSum",
                              "BoardViewButton", "TrophyButton", "HumanWallet", "PauseButton"}) {
        engine::SceneObject* p = Find(panel);
        p->SetActive(true);
        // Open the panel's hidden parts too: each must fit when the screens show it.
        p->Walk([&](engine::SceneObject& o) { o.SetActive(true); return true; });
        p->Walk([&](engine::SceneObject& o) {
            if (offScreen.count(o.Name())) return true;
            if (!o.GetComponent<engine::Image>() && !o.GetComponent<engine::Label>()) return true;
            engine::Vec3 c[4];
            o.WorldCorners(c);
            const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            EXPECT_TRUE(x0 >= -1 && y0 >= -1 && x1 <= screen.x + 1 && y1 <= screen.y + 1)
                << panel << "/" << o.Name() << " at " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
            return true;
        });
        p->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PanelsFit, ::testing::Values(engine::Vec2{1334, 750}, engine::Vec2{2048, 1536}));

}  // namespace
}  // namespace screenstest
