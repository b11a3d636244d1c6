// The chance cards, the board view's purchase show, the customer prompt and both endings drawn
// in a real window at a phone's and a tablet's size. Each moment is saved under the build folder
// (screens-look/) for people to look at.
#include "ScreensFixture.h"
#include "tests/support/WindowBoard.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/RgbaImage.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace screenstest {
namespace {

// Plays the chance cards, three purchases by the computer players, the customer prompt, the
// victory and the loss in an opened window, once for each of the two sizes. SetUp brings the game
// to its main board, and each test then alternates a call or click, a wait and a Shoot, so the
// length of the waits decides which moment is caught. The chance test judges the pixels of its
// pictures, through ScreenRect and Share. The loss is judged by rectangles alone, and the board
// view by whether its button can be clicked.
struct Size { int width, height; };

class EndingsDrawn : public ::testing::TestWithParam<Size>, protected WindowBoard {
protected:
    // GTEST_SKIP returns from SetUp, so nothing below it touches the driver when the window could
    // not be opened. GoogleTest still runs TearDown after a skip, so CloseBoard has to cope with a
    // board that never opened.
    void SetUp() override {
        if (const std::string why = OpenBoard(GetParam().width, GetParam().height); !why.empty()) GTEST_SKIP() << why;
        driver_->Frame();
        Screens().GoToMainBoard();
        driver_->Wait(0.5f);
    }
    void TearDown() override { CloseBoard(); }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }

    engine::RgbaImage Shoot(const std::string& moment) {
        return ShootBoard("screens-look", std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" + moment);
    }
    // An object's rectangle on screen in pixels, y up.
    engine::Rect ScreenRect(engine::SceneObject* o) {
        // Corners 0 and 2 are opposite ones, lower left and upper right, so the result holds for
        // an object that is not rotated.
        engine::Vec3 c[4];
        o->WorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // The share of a part of a rectangle (fractions, y up) whose pixels pass `test`.
    template <class Test>
    static float Share(const engine::RgbaImage& image, engine::Rect r, float fy0, float fy1, Test test) {
        // Two pixels are trimmed from each side to keep blended edges out of the count. For r.y =
        // 100, a height of 200 and fractions 0.5 to 1, the rows read are 202 to 297.
        int inside = 0, passing = 0;
        for (int y = static_cast<int>(r.y + r.height * fy0) + 2; y < static_cast<int>(r.y + r.height * fy1) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                // Pixels outside the picture count neither as inside nor as passing, so a
                // rectangle partly off screen is judged by its visible part.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                ++inside;
                // The picture's rows run downwards while y runs upwards: in a picture 750 high, y
                // = 0 reads row 749.
                passing += test(image.At(x, image.height - 1 - y));
            }
        // An empty area gives 0, which fails the "greater than" checks instead of dividing by
        // zero.
        return inside ? static_cast<float>(passing) / static_cast<float>(inside) : 0;
    }
    // The limits are exclusive: (255, 160, 40) passes, while (255, 200, 40) is too yellow.
    static bool Orange(const uint8_t* p) { return p[0] > 220 && p[1] > 130 && p[1] < 190 && p[2] < 110; }

};

TEST_P(EndingsDrawn, TheChanceCardsAreDealtAndRevealedWithTheirWordsInEachLanguage) {
    Screens().PlayerChance();
    driver_->Wait(0.45f);
    Shoot("chance-1-dealing");
    driver_->Wait(0.7f);
    engine::RgbaImage dealt = Shoot("chance-2-dealt");
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(Share(dealt, ScreenRect(world_->Find("Card" + std::to_string(i))), 0, 1, Orange), 0.15f) << i;

    // The same draw in every language: the picture stays, the words change.
    engine::RgbaImage english;
    for (const char* language : {"en", "fr", "de", "es", "pt"}) {
        platform_.GetDevice().language = language;
        // The clock goes back to the same value before each draw; the picture comparison below
        // means something only if all five languages draw the same card.
        clock_->Set(638400000000000000);
        Screens().PlayerChance();
        ASSERT_TRUE(driver_->Click("Card2"));
        driver_->Wait(1.2f);
        engine::RgbaImage shot = Shoot(std::string("chance-3-revealed-") + language);
        const engine::Rect face = ScreenRect(world_->Find("CardFace"));
        EXPECT_GT(Share(shot, face, 0, 1, Orange), 0.08f) << language << ": the card's rim is drawn";
        // The first pass only stores its picture as the reference, so "en" must stay first in the
        // list.
        if (english.width == 0) {
            english = shot;
        } else {
            auto differs = [&](float fy0, float fy1) {
                int changed = 0, all = 0;
                for (int y = static_cast<int>(face.y + face.height * fy0); y < static_cast<int>(face.y + face.height * fy1); ++y)
                    for (int x = static_cast<int>(face.x); x < static_cast<int>(face.x + face.width); ++x) {
                        const uint8_t* a = shot.At(x, shot.height - 1 - y);
                        const uint8_t* b = english.At(x, english.height - 1 - y);
                        ++all;
                        // The three channel differences are summed: 20 + 20 + 20 is 60 and does
                        // not count as changed, 61 does. This lets slight differences in blending
                        // pass.
                        changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
                    }
                return all ? static_cast<float>(changed) / static_cast<float>(all) : 0;
            };
            // y runs upwards, so the words are looked for in the lower part of the face and the
            // picture above them; the strip between 0.4 and 0.45 belongs to neither.
            EXPECT_GT(differs(0.05f, 0.4f), 0.01f) << language << ": the words are its own";
            EXPECT_LT(differs(0.45f, 0.85f), 0.01f) << language << ": the picture is the same";
        }
        Screens().GoToMainBoard();
        world_->Find("Result")->SetActive(false);
        world_->Find("Selection")->SetActive(true);
    }
}

TEST_P(EndingsDrawn, TheBoardViewShowsAPurchaseFallingOntoTheBigBoard) {
    for (int i = 0; i < 3; ++i) {
        // The clock moves on before each purchase, so the three do not start from one and the same
        // time.
        clock_->AdvanceSeconds(1.3);
        Screens().RunAIBuy();
    }
    driver_->Wait(4.2f);  // the portraits' punch settles
    Shoot("boardview-1-portraits");
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    driver_->Wait(0.9f);
    Shoot("boardview-2-falling");
    driver_->Wait(4.5f);
    Shoot("boardview-3-second");
}

TEST_P(EndingsDrawn, TheCustomerVictoryAndLossScreens) {
    // The marker on the board and the list of owned tiles are separate records, so the test fills
    // in both before the customer arrives.
    GiveOwnerMarker(Players(), Managers::TileNames::PizzaHouse, Managers::PlayerNames::PlayerOne);
    Players().PlayerOwnedTiles.push_back(Managers::TileNames::PizzaHouse);
    Screens().ToggleGotCustomer(Managers::PlayerNames::AIOne);
    driver_->Wait(1.2f);
    Shoot("customer");
    // The second call with the same player closes the prompt, so that it does not stand over the
    // victory.
    Screens().ToggleGotCustomer(Managers::PlayerNames::AIOne);

    Screens().PropertyWin();
    driver_->Wait(0.6f);
    Shoot("victory-1");
    ASSERT_TRUE(driver_->Click("HomeButton"));
    driver_->Wait(0.5f);
    Shoot("victory-2-standings");

    // The same board again, for the loss instead.
    Screens().GoToMainBoard();
    world_->Find("Fireworks")->SetActive(false);
    // The slate is looked up through its panel because the loss panel has a RoundSlate of its own,
    // used below.
    world_->Find("SellOutVictory")->Find("RoundSlate")->SetActive(false);
    Screens().MoneyLoss(Managers::PlayerNames::PlayerOne);
    driver_->Wait(0.5f);
    Shoot("loss");
    // The loss card and its standings sit side by side, inside the screen, at either shape.
    engine::SceneObject* panel = world_->Find("OutOfMoneyLoss");
    const engine::Rect card = ScreenRect(panel->Find("Card"));
    const engine::Rect slate = ScreenRect(panel->Find("RoundSlate"));
    // The three checks chain from left to right: 0, the card, the slate, then the screen's width,
    // 1334 or 2048.
    EXPECT_LE(card.x + card.width, slate.x);
    EXPECT_GE(card.x, 0);
    EXPECT_LE(slate.x + slate.width, static_cast<float>(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, EndingsDrawn, ::testing::Values(Size{1334, 750}, Size{2048, 1536}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace screenstest
