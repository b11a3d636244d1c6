// The paying panels drawn in a real window at a phone's and a tablet's size while a child pays
// by hand: passing GO and its results slate, a purchase, a rent on a whole set. Each moment is
// saved under the build folder (money-look/) for people to look at.
#include "tests/screens/ScreensFixture.h"
#include "tests/support/WindowBoard.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/RgbaImage.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "game/core/TileManager.h"

namespace screenstest {
namespace {

using Managers::PlayerNames;
using Managers::TileNames;

struct Size { int width, height; };

class MoneyDrawn : public ::testing::TestWithParam<Size>, protected WindowBoard {
protected:
    void SetUp() override {
        if (const std::string why = OpenBoard(GetParam().width, GetParam().height); !why.empty()) GTEST_SKIP() << why;
        driver_->Frame();
        UI().GoToMainBoard();
        driver_->Frame();
    }
    void TearDown() override { CloseBoard(); }
    Managers::UIManager& UI() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::PaymentScreen& Payments() { return *Managers::GameManager::Of(*world_)->myPaymentScreen; }
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }
    void PutChildOn(TileNames t) {
        auto& child = Players().Child();
        child.CurrentLocation = t;
        child.PlayerIcon->SetParent(Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(t).PlayerMarkerTrans.Get(), false);
        child.PlayerIcon->SetLocalPosition({0, 0, 0});
        Players().ActiveTileName = t;
    }

    engine::RgbaImage Shoot(const std::string& moment) {
        return ShootBoard("money-look", std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" + moment);
    }
    static engine::Rect ScreenRect(const engine::SceneObject& o) {
        engine::Vec3 c[4];
        o.WorldCorners(c);
        return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The bills at rest in their slots lie clear of the bank and inside the screen.
    void ExpectBillsClearOfTheBank() {
        engine::SceneObject* bank = world_->Find("Bank", true);
        ASSERT_TRUE(bank);
        const engine::Rect b = ScreenRect(*bank);
        int bills = 0;
        for (engine::SceneObject* r : world_->Roots())
            r->Walk([&](engine::SceneObject& o) {
                if (o.Name() != "OneMoney(Clone)") return true;
                ++bills;
                const engine::Rect r2 = ScreenRect(o);
                EXPECT_FALSE(Overlap(r2, b)) << "a bill covers the bank";
                EXPECT_GE(r2.x, -1);
                EXPECT_GE(r2.y, -1);
                EXPECT_LE(r2.x + r2.width, static_cast<float>(GetParam().width) + 1);
                return true;
            }, true);
        EXPECT_GT(bills, 0);
    }
    // The share of the bank's rectangle drawn in its gold and cream.
    float BankDrawn(const engine::RgbaImage& image) {
        const engine::Rect r = ScreenRect(*world_->Find("Bank", true));
        int inside = 0, gold = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const uint8_t* p = image.At(x, image.height - 1 - y);
                ++inside;
                gold += p[0] > 200 && p[1] > 170 && p[2] < 200;
            }
        return inside ? static_cast<float>(gold) / static_cast<float>(inside) : 0;
    }
    void Drop() { ASSERT_TRUE(driver_->DragTo("OneMoney(Clone)", "Bank", 0.2f)); }

};

TEST_P(MoneyDrawn, PassingGoThenBuyingThenRentArePaidOnTheirPanels) {
    // From Park Place a throw of 3 passes GO and ends on the Taco Truck.
    PutChildOn(TileNames::ParkPlace);
    Players().ExecuteTurn(3);
    driver_->Wait(0.6f + 2);
    engine::RgbaImage go = Shoot("1-pass-go-bills");
    EXPECT_GT(BankDrawn(go), 0.1f) << "the bank is drawn";
    ExpectBillsClearOfTheBank();
    Drop();
    driver_->Wait(0.4f);
    Shoot("2-pass-go-counting");
    Drop();
    driver_->Wait(2.2f);
    Shoot("3-pass-go-sum");
    driver_->Wait(2.5f);
    Shoot("4-results-slate");
    ASSERT_TRUE(driver_->Click("RoundSlate"));

    driver_->Wait(0.6f + 1.5f + 2);
    ASSERT_TRUE(Payments().PlayerBuy->Shown());
    engine::RgbaImage buy = Shoot("5-buy-panel");
    EXPECT_GT(BankDrawn(buy), 0.1f);
    ExpectBillsClearOfTheBank();
    Drop();
    driver_->Wait(0.5f);
    Shoot("6-buy-counted");
    driver_->Wait(5);
    // The Taco Truck's dress-up screen follows the purchase; the child confirms it.
    Shoot("6b-dress-up");
    ASSERT_TRUE(driver_->Click("ConfirmTap"));

    // A friend's whole set, one the friends have not bought into yet: the rent is doubled.
    const std::pair<TileNames, TileNames> sets[] = {{TileNames::Aquarium, TileNames::TheZoo},
                                                    {TileNames::FerrisWheel, TileNames::RollerCoaster},
                                                    {TileNames::ParkPlace, TileNames::Boardwalk},
                                                    {TileNames::GOKarts, TileNames::SwimmingPool}};
    auto& tiles = Managers::GameManager::Of(*world_)->myTileManager->GameTiles;
    TileNames rentOn = TileNames::GO;
    for (const auto& [a, b] : sets)
        if (!tiles.at(a).HasOwnerIcon() && !tiles.at(b).HasOwnerIcon()) {
            GiveOwnerMarker(Players(), a, PlayerNames::AIOne);
            GiveOwnerMarker(Players(), b, PlayerNames::AIOne);
            rentOn = b;
            break;
        }
    ASSERT_NE(rentOn, TileNames::GO);
    UI().GoToMainBoard();
    PutChildOn(rentOn);
    UI().PlayerTileRent(rentOn);
    EXPECT_EQ(Payments().PaymentOwed, 2 * tiles.at(rentOn).price);
    Managers::GameManager::Of(*world_)->mySoundManager->PlayGrandsetNotice();
    driver_->Wait(2.2f);
    engine::RgbaImage rent = Shoot("7-rent-panel");
    EXPECT_GT(BankDrawn(rent), 0.1f);
    ExpectBillsClearOfTheBank();
    for (int i = 0; i < 3; ++i) Drop();
    driver_->Wait(0.5f);
    Shoot("8-rent-counting");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, MoneyDrawn, ::testing::Values(Size{1334, 750}, Size{2048, 1536}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace screenstest
