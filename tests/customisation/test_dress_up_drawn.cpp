// The dress-up screens drawn in a real window at a phone's and a tablet's size, in English and in
// German (the longest tab labels): every screen after a few taps, the toy choice and the trophy
// room with several trophies. Each is saved under the build folder (customisation-look/) for
// people to look at; the test checks that each preview is really drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/RgbaImage.h"
#include "engine/platform/Platform.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/CustomisationScreen.h"
#include "game/customisation/TileEventManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/UIManager.h"
#include "tests/support/WindowBoard.h"

namespace {

using Managers::GameManager;
using Managers::TileNames;

// One run of the suite. Width, height and language together must be unique, because they form the
// test's parameter name as well as the start of each saved picture's name.
struct Look {
    int width, height;
    const char* lang;
};

class DressUpDrawn : public ::testing::TestWithParam<Look>, protected WindowBoard {
protected:
    void SetUp() override {
        // OpenBoard returns an empty string on success and otherwise the reason, which becomes the
        // skip message. The skip leaves SetUp at once, so driver_ and world_ are not touched
        // below. TearDown still runs after a skip, so CloseBoard also has to cope with a board
        // that did not open.
        if (const std::string why = OpenBoard(GetParam().width, GetParam().height, GetParam().lang); !why.empty())
            GTEST_SKIP() << why;
        driver_->Wait(0.5f);
        Managers::GameManager::Of(*world_)->myUIManager->GoToMainBoard();
    }
    void TearDown() override { CloseBoard(); }

    // The size and language go in front of the moment, as in "1334x750-en-00-toy-choice", so the
    // four runs can share one folder without overwriting each other.
    engine::RgbaImage Shoot(const std::string& moment) {
        const Look& l = GetParam();
        return ShootBoard("customisation-look",
                          std::to_string(l.width) + "x" + std::to_string(l.height) + "-" + l.lang + "-" + moment);
    }
    // How many different colours the object's rectangle holds: a drawn preview has many, a
    // missing one shows the plain stage.
    int Colours(const engine::RgbaImage& image, engine::SceneObject* o) {
        // The loops take c[0] as the corner with the smallest x and y and c[2] as the opposite
        // one. With any other order they would sample nothing and the count would be 0.
        engine::Vec3 c[4];
        o->WorldCorners(c);
        std::set<uint32_t> seen;
        // Samples every third pixel and stays 2 pixels inside the edge. An object from 100 to 130
        // is read at 102, 105 and so on up to 126, which makes nine rows.
        for (int y = static_cast<int>(c[0].y) + 2; y < static_cast<int>(c[2].y) - 2; y += 3)
            for (int x = static_cast<int>(c[0].x) + 2; x < static_cast<int>(c[2].x) - 2; x += 3) {
                // An object may reach past the window, so this test has to come before the pixel
                // is read.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                // World y grows upwards while picture rows count from the top, so y 0 of a 750
                // high picture reads row 749.
                const uint8_t* p = image.At(x, image.height - 1 - y);
                // Keeps the top four bits of each channel, so slight shading does not count as a
                // new colour: (255, 128, 16) becomes 0xF81, and so does (250, 130, 20).
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return static_cast<int>(seen.size());
    }
    // RunTileEvent takes no argument, so the tile is put into the player manager's state first,
    // both as the child's location and as the active tile.
    void Acquire(TileNames t) {
        Managers::PlayerManager& players = *Managers::GameManager::Of(*world_)->myPlayerManager;
        players.Child().CurrentLocation = t;
        players.ActiveTileName = t;
        Managers::GameManager::Of(*world_)->myCustomisationScreen->RunTileEvent();
        driver_->Wait(0.2f);
    }
    // Taps the second tab and the second option of its list, then lets any animation finish.
    void TapAFew(engine::SceneObject* root) {
        // A failed ASSERT in this helper leaves only the helper; the calling test carries on.
        engine::SceneObject* row = root->Find("Buttons");
        engine::SceneObject* tab = row->Child(row->ChildCount() > 1 ? 1 : 0);
        ASSERT_TRUE(driver_->Click(tab->Name()));
        engine::SceneObject* list = nullptr;
        root->Walk([&](engine::SceneObject& o) {
            // The list bears the tab's name without its first three characters. Objects of that
            // name that carry an Image are passed over, so a picture with the same name is not
            // taken for the list.
            if (o.Name() == tab->Name().substr(3) && !o.GetComponent<engine::Image>()) list = &o;
            return list == nullptr;
        });
        ASSERT_NE(list, nullptr);
        // Child(1) is the second option, so each list reached here needs at least two.
        ASSERT_TRUE(driver_->Click(list->Child(1)->Name()));
        driver_->Wait(1.2f);
    }

};

TEST_P(DressUpDrawn, EveryScreenTheToyChoiceAndTheTrophyRoom) {
    const TileNames order[] = {TileNames::TacoTruck, TileNames::PizzaHouse, TileNames::Bakery, TileNames::IceCream,
                               TileNames::Museum, TileNames::Library, TileNames::GOKarts, TileNames::SwimmingPool,
                               TileNames::FerrisWheel, TileNames::RollerCoaster, TileNames::ToyShop, TileNames::PetShop,
                               TileNames::Aquarium, TileNames::TheZoo, TileNames::ParkPlace, TileNames::Boardwalk};
    // Counts the tiles from 1, so the sixteen of them give pictures 01 to 16 and the two after the
    // loop continue with 17 and 18. A longer tile list means renumbering those.
    int shot = 0;
    for (TileNames t : order) {
        const std::string name(Managers::TileName(t));
        Acquire(t);
        engine::SceneObject* root = world_->Find("TileEvents")->Find(name);
        // The toy shop first asks which toy to dress. The tabs and the preview are then looked up
        // under the chosen toy, so root moves down to it before TapAFew.
        if (t == TileNames::ToyShop) {
            Shoot("00-toy-choice");
            ASSERT_TRUE(driver_->Click("WrestlerBTN"));
            driver_->Frame();
            root = root->Find("Wrestler");
        }
        // Taken before any tap, while the screen still looks as it did on opening.
        if (t == TileNames::TacoTruck) Shoot("01-TacoTruck-opened-highlight");
        TapAFew(root);
        ++shot;
        engine::RgbaImage image = Shoot((shot < 10 ? "0" : "") + std::to_string(shot) + "-" + name);
        EXPECT_GT(Colours(image, root->Find("Subject")), 12) << name << ": the preview is drawn";
        ASSERT_TRUE(driver_->Click("ConfirmTap"));
        driver_->Wait(0.3f);
        Managers::GameManager::Of(*world_)->myUIManager->GoToMainBoard();
    }
    Shoot("17-board-decorated");
    Managers::GameManager::Of(*world_)->myUIManager->BoardViewer().ViewTrophyRoom();
    driver_->Frame();
    engine::RgbaImage room = Shoot("18-trophy-room");
    EXPECT_GT(Colours(room, world_->Find("DisplayPizzaHouse")), 12) << "the trophies are drawn";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DressUpDrawn,
                         ::testing::Values(Look{1334, 750, "en"}, Look{2048, 1536, "en"}, Look{1334, 750, "de"},
                                           Look{2048, 1536, "de"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, hence
                             // "1334x750en" without the dashes used in the picture names.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + info.param.lang;
                         });

}  // namespace
