// The board model: its tables bound to the board scene, colour groups and the last property.
#include "BoardFixture.h"

#include <map>

#include "engine/assets/AssetError.h"

namespace gametest {
namespace {

using Managers::TileManager;

TEST_F(BoardFixture, EverySpaceRecordHoldsItsTableRow) {
    LoadBoard();
    ASSERT_EQ(Board().GameTiles.size(), 24u);
    for (const TileManager::BoardRow& row : TileManager::BoardTable()) {
        const TileManager::Tile& t = Board().GameTiles.at(row.space);
        SCOPED_TRACE(Tile(row.space));
        EXPECT_EQ(t.Name, row.space);
        EXPECT_EQ(t.price, row.price);
        EXPECT_FLOAT_EQ(t.ScrollLocation, row.scrollLocation);
        EXPECT_FLOAT_EQ(t.ScrollLocation2, row.scrollLocation2);
        EXPECT_EQ(t.Owner, PlayerNames::None);
        EXPECT_EQ(t.GameTile->Name(), Tile(row.space));
        // The anchor is the last object of the space, so tokens stand on the space itself.
        EXPECT_EQ(t.PlayerMarkerTrans->Name(), "Marker");
        EXPECT_TRUE(t.PlayerMarkerTrans->IsDescendantOf(t.GameTile.Get()));
        EXPECT_EQ(t.color.empty(), row.color == nullptr);
    }
    EXPECT_EQ(Board().GameTiles.at(TileNames::Bakery).hexColor, (engine::Color{0x83 / 255.f, 0xCB / 255.f, 0xE2 / 255.f, 1}));
    const TileManager::Tile& toys = Board().GameTiles.at(TileNames::ToyShop);
    EXPECT_EQ(toys.SubjectPosition, (engine::Vec3{-10.3f, -39.1f, -2.0336f}));
    EXPECT_EQ(toys.BuyTableScale, (engine::Vec3{0.854394f, 0.854394f, 0.854394f}));
    // A space that is not a property keeps empty placements.
    EXPECT_EQ(Board().GameTiles.at(TileNames::Chance2).BuyTableScale, (engine::Vec3{}));
}

TEST_F(BoardFixture, PropertiesComeInEightPairsOfOnePrice) {
    LoadBoard();
    ASSERT_EQ(Board().BuyableTiles.size(), 16u);
    EXPECT_EQ(Board().BuyableTiles.front(), TileNames::TacoTruck);
    EXPECT_EQ(Board().BuyableTiles.back(), TileNames::Boardwalk);
    std::map<std::string, std::vector<int>> groups;
    for (TileNames t : Board().BuyableTiles) groups[Board().GameTiles.at(t).color].push_back(Board().GameTiles.at(t).price);
    ASSERT_EQ(groups.size(), 8u);
    for (auto& [colour, prices] : groups) {
        ASSERT_EQ(prices.size(), 2u) << colour;
        EXPECT_EQ(prices[0], prices[1]) << colour;
    }
    EXPECT_EQ(Board().NiceNames.size(), 16u);
    EXPECT_EQ(Board().NiceNames.count(TileNames::Chance1) + Board().NiceNames.count(TileNames::GO), 0u);
}

TEST_F(BoardFixture, EachSpaceIsNamedOnTheStripInTheDevicesLanguage) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        Managers::GameManager::ResetRegistry();
        Localization::ResetForTests();
        driver_.reset();
        world_.reset();
        platform_.GetDevice().language = language;
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
        LoadBoard();
        for (auto& [space, tile] : Board().GameTiles) {
            const std::string shown = tile.GameTile->Find("Name")->GetComponent<engine::Label>()->text;
            EXPECT_EQ(shown.find(" missing in "), std::string::npos) << Tile(space) << ": " << shown;
            if (tile.price > 0) {
                EXPECT_EQ(shown, Board().NiceNames.at(space)) << Tile(space);
            }
        }
    }
    EXPECT_EQ(Board().NiceNames.at(TileNames::TacoTruck), Localization::ResolveStringValue("TACO-TRUCK"));
    EXPECT_EQ(Localization::CurrentLanguage, "french");
}

TEST_F(BoardFixture, IsGrandsetWhenOnePlayerOwnsBothSpacesOfAGroup) {
    LoadBoard();
    GiveTo(TileNames::Museum, PlayerNames::AITwo);
    EXPECT_FALSE(Board().IsGrandset(TileNames::Museum));  // partner unowned
    GiveTo(TileNames::Library, PlayerNames::AIOne);
    EXPECT_FALSE(Board().IsGrandset(TileNames::Museum));  // partner owned by someone else
    GiveTo(TileNames::Bakery, PlayerNames::PlayerOne);
    GiveTo(TileNames::IceCream, PlayerNames::PlayerOne);
    EXPECT_TRUE(Board().IsGrandset(TileNames::Bakery));
    EXPECT_TRUE(Board().IsGrandset(TileNames::IceCream));
}

TEST_F(BoardFixture, OnlyTheFifteenthPurchaseStartsTheEndGameMoves) {
    LoadBoard();
    const auto& props = Board().BuyableTiles;
    for (size_t i = 0; i < 14; ++i) GiveTo(props[i], i % 2 ? PlayerNames::AIOne : PlayerNames::PlayerOne);
    Board().IsLastAvailableTile();
    EXPECT_FALSE(Players().IsFinalMove);
    GiveTo(props[15], PlayerNames::AIThree);
    Board().IsLastAvailableTile();
    EXPECT_TRUE(Players().IsFinalMove);
    EXPECT_EQ(Players().LastTile, props[14]);
    EXPECT_FALSE(Players().FinalMoveList.empty());
    GiveTo(props[14], PlayerNames::AITwo);
    Players().FinalMoveList.clear();
    Board().IsLastAvailableTile();
    EXPECT_TRUE(Players().FinalMoveList.empty());
}

TEST_F(BoardFixture, TwoSpacesOfOneNameAreASceneFault) {
    WakeRoot();
    engine::SceneObject& content = world_->CreateObject("BoardContent", true);
    content.CreateChild("GO");
    content.CreateChild("Jail").CreateChild("GO");
    EXPECT_THROW(TileManager(), engine::AssetError);
}

TEST_F(BoardFixture, HiddenSpacesAndLookalikeCopiesAreNotBound) {
    WakeRoot();
    engine::SceneObject& content = world_->CreateObject("BoardContent", true);
    content.CreateChild("GO").CreateChild("Marker");
    content.CreateChild("Jail").SetActive(false);
    content.CreateChild("GORepeat");
    TileManager board;
    EXPECT_EQ(board.GameTiles.size(), 1u);
    EXPECT_EQ(board.GameTiles.at(TileNames::GO).PlayerMarkerTrans->Name(), "Marker");
}

}  // namespace
}  // namespace gametest
