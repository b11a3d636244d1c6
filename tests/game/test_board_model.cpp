// The board model: its tables bound to the board scene, colour groups and the last property.
#include "BoardFixture.h"

#include <map>

#include "engine/assets/AssetError.h"

namespace gametest {
namespace {

using Managers::TileManager;

// The 24 spaces as the board shows them, written out here rather than read from the model's own
// table, so a slip in that table is caught.
struct SpaceRecord {
    // The row's place matters too: row n must hold the space whose enum value is n, so a new space
    // goes in at its board position.
    TileNames space;
    // -1 marks a space that can't be bought; properties run from 1 to 5.
    int price;
    const char* color;  // "" for a space that is not a property
    // Packed as 0xRRGGBB. The 0 of a space without a colour is never compared, because the check
    // is skipped when color is empty.
    uint32_t rgb;
};
// Kept in board order, since the first test counts along it to check the enum values and expects
// the scroll places to rise from row to row.
constexpr SpaceRecord kSpaces[] = {
    {TileNames::GO, -1, "", 0},
    {TileNames::TacoTruck, 1, "Brown", 0x8B510E},
    {TileNames::PizzaHouse, 1, "Brown", 0x8B510E},
    {TileNames::Chance1, -1, "", 0},
    {TileNames::Bakery, 1, "Powder", 0x83CBE2},
    {TileNames::IceCream, 1, "Powder", 0x83CBE2},
    {TileNames::Jail, -1, "", 0},
    {TileNames::Museum, 2, "Magenta", 0xC54FE6},
    {TileNames::Library, 2, "Magenta", 0xC54FE6},
    {TileNames::Chance2, -1, "", 0},
    {TileNames::GOKarts, 2, "Orange", 0xFF7548},
    {TileNames::SwimmingPool, 2, "Orange", 0xFF7548},
    {TileNames::FreeParking, -1, "", 0},
    {TileNames::FerrisWheel, 3, "Red", 0xFD3A33},
    {TileNames::RollerCoaster, 3, "Red", 0xFD3A33},
    {TileNames::Chance3, -1, "", 0},
    {TileNames::ToyShop, 3, "Yellow", 0xFFEE35},
    {TileNames::PetShop, 3, "Yellow", 0xFFEE35},
    {TileNames::GoToJail, -1, "", 0},
    {TileNames::Aquarium, 4, "Green", 0x7AFF35},
    {TileNames::TheZoo, 4, "Green", 0x7AFF35},
    {TileNames::Chance4, -1, "", 0},
    {TileNames::ParkPlace, 5, "Blue", 0x4288E7},
    {TileNames::Boardwalk, 5, "Blue", 0x4288E7},
};

// Walks the table twice: first for what each space holds, then for how the scroll places relate to
// each other. A few picture placements are then spot-checked against literal numbers.
TEST_F(BoardFixture, EverySpaceHoldsItsPriceColourAndScrollPlaces) {
    LoadBoard();
    // As many as the table has rows, so with the lookups below no extra space can hide in the
    // model.
    ASSERT_EQ(Board().GameTiles.size(), 24u);
    int order = 0;
    for (const SpaceRecord& want : kSpaces) {
        SCOPED_TRACE(Tile(want.space));
        // GO must be 0, TacoTruck 1, and so on up to Boardwalk at 23.
        EXPECT_EQ(static_cast<int>(want.space), order++) << "board order";
        const TileManager::Tile& t = Board().GameTiles.at(want.space);
        EXPECT_EQ(t.Name, want.space);
        EXPECT_EQ(t.price, want.price);
        EXPECT_EQ(t.color, want.color);
        if (*want.color) {
            // Unpacks one byte per channel to 0..1. Brown 0x8B510E gives 139/255, 81/255 and
            // 14/255, about 0.545, 0.318 and 0.055, with full alpha.
            const engine::Color c{static_cast<float>((want.rgb >> 16) & 0xFF) / 255.f,
                                  static_cast<float>((want.rgb >> 8) & 0xFF) / 255.f,
                                  static_cast<float>(want.rgb & 0xFF) / 255.f, 1};
            EXPECT_EQ(t.hexColor, c);
        }
        // Holds because the scene has only just been loaded and no test step has handed out a
        // marker yet.
        EXPECT_EQ(t.Owner, PlayerNames::None);
        EXPECT_EQ(t.GameTile->Name(), Tile(want.space));
        // The anchor is the last object of the space, so tokens stand on the space itself.
        EXPECT_EQ(t.PlayerMarkerTrans->Name(), "Marker");
        EXPECT_TRUE(t.PlayerMarkerTrans->IsDescendantOf(t.GameTile.Get()));
    }
    // Where the strip shows each space is the view's to check (each scroll place centres its
    // space, BoardView tests); here the rules of the places: they run along the board in order,
    // reach past both ends of 0..1, and every second place lies one board further right.
    const TileManager::Tile& go = Board().GameTiles.at(TileNames::GO);
    // One lap measured in scroll units, taken from GO; every other space must show the same
    // distance between its two places, within 0.015.
    const float boardLength = go.ScrollLocation2 - go.ScrollLocation;
    // Start far below any real place, because GO's own first place is negative and must still pass
    // the "greater than previous" check.
    float previous = -1e9f, previous2 = -1e9f;
    for (const SpaceRecord& want : kSpaces) {
        const TileManager::Tile& t = Board().GameTiles.at(want.space);
        EXPECT_NEAR(t.ScrollLocation2 - t.ScrollLocation, boardLength, 0.015f) << Tile(want.space);
        // Strictly greater, so two spaces sharing one scroll place fail as well as two in the
        // wrong order.
        EXPECT_GT(t.ScrollLocation, previous) << Tile(want.space);
        EXPECT_GT(t.ScrollLocation2, previous2) << Tile(want.space);
        EXPECT_GT(t.ScrollLocation2, 1.0f) << Tile(want.space);
        previous = t.ScrollLocation;
        previous2 = t.ScrollLocation2;
    }
    EXPECT_LT(Board().GameTiles.at(TileNames::GO).ScrollLocation, 0.0f);
    EXPECT_GT(Board().GameTiles.at(TileNames::Boardwalk).ScrollLocation, 1.0f);
    // Picture placements on the purchase, rent and get-paid screens, a few of them by hand.
    const TileManager::Tile& taco = Board().GameTiles.at(TileNames::TacoTruck);
    EXPECT_EQ(taco.BuyTablePosition, (engine::Vec3{302, 293, 0}));
    EXPECT_EQ(taco.RentTablePosition, (engine::Vec3{298, 7, 0}));
    EXPECT_EQ(taco.PaidTableScale, (engine::Vec3{1.094417f, 1.094417f, 1.094417f}));
    const TileManager::Tile& toys = Board().GameTiles.at(TileNames::ToyShop);
    EXPECT_EQ(toys.SubjectPosition, (engine::Vec3{-10.3f, -39.1f, -2.0336f}));
    EXPECT_EQ(toys.BuyTableScale, (engine::Vec3{0.854394f, 0.854394f, 0.854394f}));
    const TileManager::Tile& walk = Board().GameTiles.at(TileNames::Boardwalk);
    EXPECT_EQ(walk.PaidTablePosition, (engine::Vec3{-299.2f, -23.2f, 0}));
    EXPECT_EQ(walk.SubjectScale, (engine::Vec3{0.4027087f, 0.4027087f, 0.4027087f}));
    // A space that is not a property keeps empty placements.
    EXPECT_EQ(Board().GameTiles.at(TileNames::Chance2).BuyTableScale, (engine::Vec3{}));
}

TEST_F(BoardFixture, PropertiesComeInEightPairsOfOnePrice) {
    LoadBoard();
    // The 24 spaces less the eight priced -1 in the table above.
    ASSERT_EQ(Board().BuyableTiles.size(), 16u);
    EXPECT_EQ(Board().BuyableTiles.front(), TileNames::TacoTruck);
    EXPECT_EQ(Board().BuyableTiles.back(), TileNames::Boardwalk);
    std::map<std::string, std::vector<int>> groups;
    // Groups by the model's own colour string, so a misspelt colour shows up as a ninth group or
    // one of the wrong size. Brown, for example, collects {1, 1}.
    for (TileNames t : Board().BuyableTiles) groups[Board().GameTiles.at(t).color].push_back(Board().GameTiles.at(t).price);
    ASSERT_EQ(groups.size(), 8u);
    for (auto& [colour, prices] : groups) {
        // Must stop the test here: the next line indexes both prices.
        ASSERT_EQ(prices.size(), 2u) << colour;
        EXPECT_EQ(prices[0], prices[1]) << colour;
    }
    EXPECT_EQ(Board().NiceNames.size(), 16u);
    EXPECT_EQ(Board().NiceNames.count(TileNames::Chance1) + Board().NiceNames.count(TileNames::GO), 0u);
}

TEST_F(BoardFixture, EachSpaceIsNamedOnTheStripInTheDevicesLanguage) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        // The language state is static and outlives a world, so it is reset before each round;
        // otherwise the second round could keep the first one's language.
        Localization::ResetForTests();
        // The driver was built on a reference to the world, so it goes first. The device language
        // is then set before the new world exists, and LoadBoard wakes a fresh root because that
        // world has no game manager.
        driver_.reset();
        world_.reset();
        platform_.GetDevice().language = language;
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
        LoadBoard();
        for (auto& [space, tile] : Board().GameTiles) {
            const std::string shown = tile.GameTile->Find("Name")->GetComponent<engine::Label>()->text;
            EXPECT_EQ(shown.find(" missing in "), std::string::npos) << Tile(space) << ": " << shown;
            // Only properties have an entry in NiceNames; at() would throw for GO or a Chance
            // space.
            if (tile.price > 0) {
                EXPECT_EQ(shown, Board().NiceNames.at(space)) << Tile(space);
            }
        }
    }
    // Checked after the loop, so both lines see the last round: device code "fr", which the game
    // calls "french".
    EXPECT_EQ(Board().NiceNames.at(TileNames::TacoTruck), Localization::ResolveStringValue("TACO-TRUCK"));
    EXPECT_EQ(Localization::CurrentLanguage, "french");
}

TEST_F(BoardFixture, IsGrandsetWhenOnePlayerOwnsBothSpacesOfAGroup) {
    LoadBoard();
    GiveTo(TileNames::Museum, PlayerNames::AITwo);
    // One owner against none: an unowned partner must not count as a match.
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
    // Fills indices 0 to 13, alternating between two owners, which leaves props[14] and props[15]
    // free: one too many for the end game.
    for (size_t i = 0; i < 14; ++i) GiveTo(props[i], i % 2 ? PlayerNames::AIOne : PlayerNames::PlayerOne);
    Board().IsLastAvailableTile(Players());
    EXPECT_FALSE(Players().IsFinalMove);
    // The final list entry is taken first, so the remaining property is props[14] and can't be
    // found just by looking at the end of the list.
    GiveTo(props[15], PlayerNames::AIThree);
    Board().IsLastAvailableTile(Players());
    EXPECT_TRUE(Players().IsFinalMove);
    EXPECT_EQ(Players().LastTile, props[14]);
    EXPECT_FALSE(Players().FinalMoveList.empty());
    GiveTo(props[14], PlayerNames::AITwo);
    // Emptied by hand so that any move added by the next call, made with all 16 owned, would be
    // seen.
    Players().FinalMoveList.clear();
    Board().IsLastAvailableTile(Players());
    EXPECT_TRUE(Players().FinalMoveList.empty());
}

TEST_F(BoardFixture, TwoSpacesOfOneNameAreASceneFault) {
    // Only the root is woken and no scene is loaded, so the board built below by hand is all that
    // the TileManager can find.
    WakeRoot();
    engine::SceneObject& content = world_->CreateObject("BoardContent", true);
    content.CreateChild("GO");
    // The second GO sits a level deeper, inside another space, so the two are not siblings.
    content.CreateChild("Jail").CreateChild("GO");
    EXPECT_THROW(TileManager{*world_}, engine::AssetError);
}

TEST_F(BoardFixture, HiddenSpacesAndLookalikeCopiesAreNotBound) {
    WakeRoot();
    engine::SceneObject& content = world_->CreateObject("BoardContent", true);
    content.CreateChild("GO").CreateChild("Marker");
    // This one has no Marker child either; being inactive, it is left out rather than treated as a
    // fault.
    content.CreateChild("Jail").SetActive(false);
    // Starts with a real space's name, as the strip's copies do, so binding has to match the whole
    // name and not a prefix.
    content.CreateChild("GORepeat");
    TileManager board(*world_);
    // Just GO is bound, which also shows that a board lacking the other spaces can still be built.
    EXPECT_EQ(board.GameTiles.size(), 1u);
    EXPECT_EQ(board.GameTiles.at(TileNames::GO).PlayerMarkerTrans->Name(), "Marker");
}

}  // namespace
}  // namespace gametest
