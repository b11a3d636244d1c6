// The board screens drawn in a real window at a phone's and a tablet's size while a child plays
// the first turn: the opening panel, the plane drop, the move, the turn prompt and the roll panel.
// Each moment is saved under the build folder (screens-look/) for people to look at.
#include "ScreensFixture.h"
#include "tests/support/WindowBoard.h"

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/assets/RgbaImage.h"

namespace screenstest {
namespace {

struct Size { int width, height; };

class ScreensDrawn : public ::testing::TestWithParam<Size>, protected WindowBoard {
protected:
    void SetUp() override {
        if (const std::string why = OpenBoard(GetParam().width, GetParam().height); !why.empty()) GTEST_SKIP() << why;
        driver_->Frame();
    }
    void TearDown() override { CloseBoard(); }

    // Draws the world now, saves it as screens-look/WxH-moment.png and reads it back.
    engine::RgbaImage Shoot(const std::string& moment) {
        return ShootBoard("screens-look", std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" + moment);
    }
    // The share of an object's on-screen rectangle whose pixels pass `test`.
    template <class Test>
    float Share(const engine::RgbaImage& image, const std::string& name, Test test) {
        engine::Vec3 c[4];
        world_->Find(name)->WorldCorners(c);
        int inside = 0, passing = 0;
        for (int y = static_cast<int>(c[0].y) + 2; y < static_cast<int>(c[2].y) - 2; ++y)
            for (int x = static_cast<int>(c[0].x) + 2; x < static_cast<int>(c[2].x) - 2; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const uint8_t* p = image.At(x, image.height - 1 - y);
                ++inside;
                passing += test(p[0], p[1], p[2]);
            }
        return inside ? static_cast<float>(passing) / static_cast<float>(inside) : 0;
    }
    static bool Green(int r, int g, int b) { return g > 150 && g > r + 40 && g > b + 40; }
    static bool Bright(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
    static bool Yellow(int r, int g, int b) { return r > 200 && g > 170 && b < 150; }
    static bool Red(int r, int g, int b) { return r > 190 && g < 140 && b < 140; }

};

TEST_P(ScreensDrawn, TheFirstTurnIsDrawnWithEachPanelOnTopOfTheBoard) {
    driver_->Wait(1);
    engine::RgbaImage opening = Shoot("1-opening");
    EXPECT_GT(Share(opening, "OKButton", Green), 0.5f) << "the OK button is drawn over the dimming";

    ASSERT_TRUE(driver_->Click("OKButton"));
    ASSERT_TRUE(driver_->Click("OKButton"));
    driver_->Wait(2.2f);
    engine::RgbaImage drop = Shoot("2-plane-drop");
    EXPECT_GT(Share(drop, "DiceParachute", Bright), 0.12f) << "the parachute and its die are drawn";

    driver_->Wait(1.4f);
    Shoot("3-die-landed");
    ASSERT_TRUE(driver_->Drag("RollingDice", {90, 45}, 0.15f));
    driver_->Wait(1.4f + 0.6f * 6 + 0.5f);
    Shoot("4-after-first-move");
    EXPECT_NE(Managers::GameManager::Of(*world_)->myPlayerManager->Child().CurrentLocation, Managers::TileNames::GO);

    // The landing's business over (a chance card, say, passes the turn), the turn prompt comes
    // back and a tap opens the roll panel.
    Managers::GameManager::Of(*world_)->myPlayerManager->canRoll = true;
    Managers::GameManager::Of(*world_)->myUIManager->ToggleIgnition();
    driver_->Wait(0.6f);
    engine::RgbaImage prompt = Shoot("5-turn-prompt");
    EXPECT_GT(Share(prompt, "IgnitionBackground", Yellow), 0.3f) << "the turn prompt is drawn";
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    driver_->Wait(0.3f);
    engine::RgbaImage roll = Shoot("6-roll-panel");
    EXPECT_GT(Share(roll, "Dice", Bright), 0.4f) << "the die is drawn undimmed";
}

TEST_P(ScreensDrawn, ThePauseMenuAndItsQuitQuestionAreDrawnOverTheBoard) {
    // The game waits at the turn prompt, the one moment the pause button opens the menu.
    Managers::GameManager::Of(*world_)->myUIManager->GoToMainBoard();
    Managers::GameManager::Of(*world_)->myPlayerManager->canRoll = true;
    Managers::GameManager::Of(*world_)->myUIManager->ToggleIgnition();
    driver_->Wait(0.6f);
    ASSERT_TRUE(driver_->Click("PauseButton"));
    driver_->Wait(0.5f);
    engine::RgbaImage menu = Shoot("pause-1-menu");
    EXPECT_GT(Share(menu, "ResumeButton", Green), 0.5f) << "the resume button is drawn over the dimming";
    EXPECT_GT(Share(menu, "PauseCard", Bright), 0.3f) << "the card is drawn undimmed";
    ASSERT_TRUE(driver_->Click("QuitButton"));
    driver_->Wait(0.5f);
    engine::RgbaImage quit = Shoot("pause-2-quit-question");
    EXPECT_GT(Share(quit, "Card", Bright), 0.3f) << "the question's card is drawn undimmed";
    // A child who cannot read tells the answers apart: a green tick and a red cross.
    EXPECT_GT(Share(quit, "OKButton", Green), 0.4f) << "the answer that quits is green";
    EXPECT_GT(Share(quit, "CancelButton", Red), 0.4f) << "the answer that stays is red";
    EXPECT_GT(Share(quit, "OKIcon", Bright), 0.2f) << "the tick's white disc";
    EXPECT_GT(Share(quit, "CancelIcon", Bright), 0.2f) << "the cross's white disc";
}

TEST_P(ScreensDrawn, TheHandsThatAnswerATapOnTheDieAndCallForTheChanceCardAreDrawn) {
    Managers::UIManager& ui = *Managers::GameManager::Of(*world_)->myUIManager;
    ui.GoToMainBoard();
    Managers::GameManager::Of(*world_)->myPlayerManager->canRoll = true;
    ui.ToggleIgnition();
    driver_->Wait(0.6f);
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    driver_->Wait(0.3f);
    ASSERT_TRUE(driver_->ClickAt(world_->Find("Dice")->ScreenCenter()));
    driver_->Wait(0.2f);
    engine::SceneObject* dieHand = world_->Find("Dice")->Find("DiceHint");
    engine::RgbaImage tapped = Shoot("cue-1-die-tapped");
    EXPECT_GT(Share(tapped, "Dice", Bright), 0.3f) << "the die is drawn undimmed";
    ASSERT_TRUE(dieHand->Shown());

    ui.GoToMainBoard();
    ui.PlayerChance();
    driver_->Wait(1);
    ASSERT_TRUE(driver_->Click("Card2"));
    driver_->Wait(2.3f);
    engine::RgbaImage card = Shoot("cue-2-chance-hand");
    ASSERT_TRUE(world_->Find("CardHint")->Shown());
    EXPECT_GT(Share(card, "CardHint", [](int r, int g, int b) { return r + g + b > 60; }), 0.2f) << "the hand is drawn";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ScreensDrawn, ::testing::Values(Size{1334, 750}, Size{2048, 1536}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace screenstest
