/*
 * Joins two fixed tables to the space objects found in the board scene and answers questions about
 * ownership and rent from the result. The constructor first fills the lists that need only the
 * tables, then makes a record for each space the scene holds, and last copies the table values
 * into those records. The methods below it only read ownership, so they must be called after an
 * owner has been recorded. When a single property is left, control passes to the player manager,
 * which plans the closing throws.
 */
#include "game/core/TileManager.h"

#include "engine/assets/AssetError.h"
#include "engine/world/World.h"
#include "game/core/PlayerManager.h"
#include "game/i18n/Localization.h"

namespace Managers {

// The rows stand in board order, and BuyableTiles inherits that order. A null colour is what marks
// a space as no property; its price is then -1. The second scroll value lies about 1.67 beyond the
// first: GO goes from -0.3985 to 1.2708, Boardwalk from 1.1963 to 2.8716.
const std::vector<TileManager::BoardRow>& TileManager::BoardTable() {
    using T = TileNames;
    static const std::vector<BoardRow> rows = {
        {T::GO, -1, nullptr, nullptr, -0.3985352f, 1.270806f, nullptr},
        {T::TacoTruck, 1, "Brown", "#8B510E", -0.3282056f, 1.334333f, "TACO-TRUCK"},
        {T::PizzaHouse, 1, "Brown", "#8B510E", -0.2634423f, 1.402914f, "PIZZA-HOUSE"},
        {T::Chance1, -1, nullptr, nullptr, -0.1912085f, 1.476103f, nullptr},
        {T::Bakery, 1, "Powder", "#83CBE2", -0.1204232f, 1.543652f, "BAKERY"},
        {T::IceCream, 1, "Powder", "#83CBE2", -0.0523351f, 1.613251f, "ICE-CREAM"},
        {T::Jail, -1, nullptr, nullptr, 0.01444233f, 1.683327f, nullptr},
        {T::Museum, 2, "Magenta", "#C54FE6", 0.08274662f, 1.754244f, "MUSEUM"},
        {T::Library, 2, "Magenta", "#C54FE6", 0.1467458f, 1.825336f, "LIBRARY"},
        {T::Chance2, -1, nullptr, nullptr, 0.2197139f, 1.893435f, nullptr},
        {T::GOKarts, 2, "Orange", "#FF7548", 0.2941709f, 1.964452f, "GO-KARTS"},
        {T::SwimmingPool, 2, "Orange", "#FF7548", 0.364899f, 2.034518f, "SWIMMING-POOL"},
        {T::FreeParking, -1, nullptr, nullptr, 0.4328754f, 2.102356f, nullptr},
        {T::FerrisWheel, 3, "Red", "#FD3A33", 0.5019704f, 2.169979f, "FERRIS-WHEEL"},
        {T::RollerCoaster, 3, "Red", "#FD3A33", 0.5697044f, 2.233065f, "ROLLER-COASTER"},
        {T::Chance3, -1, nullptr, nullptr, 0.637841f, 2.312176f, nullptr},
        {T::ToyShop, 3, "Yellow", "#FFEE35", 0.7145646f, 2.379989f, "TOY-SHOP"},
        {T::PetShop, 3, "Yellow", "#FFEE35", 0.7853395f, 2.452013f, "PET-SHOP"},
        {T::GoToJail, -1, nullptr, nullptr, 0.8526888f, 2.520056f, nullptr},
        {T::Aquarium, 4, "Green", "#7AFF35", 0.9232325f, 2.591877f, "AQUARIUM"},
        {T::TheZoo, 4, "Green", "#7AFF35", 0.9834483f, 2.66355f, "THE-ZOO"},
        {T::Chance4, -1, nullptr, nullptr, 1.056618f, 2.732693f, nullptr},
        {T::ParkPlace, 5, "Blue", "#4288E7", 1.132023f, 2.802847f, "PARK-PLACE"},
        {T::Boardwalk, 5, "Blue", "#4288E7", 1.196343f, 2.871556f, "BOARDWALK"},
    };
    return rows;
}

// Values run in the order buy, rent, paid, subject, each a position followed by one scale for all
// three axes. Rows are matched by space, so their order is free.
const std::vector<TileManager::PlacementRow>& TileManager::PlacementTable() {
    using T = TileNames;
    static const std::vector<PlacementRow> rows = {
        {T::TacoTruck, {302, 293, 0}, 0.884594f, {298, 7, 0}, 0.983318f, {-309, 17, 0}, 1.094417f, {1.8096f, -38, 0}, 0.9571619f},
        {T::PizzaHouse, {297, 296, 0}, 0.884594f, {288, -3, 0}, 0.827678f, {-308, 17, 0}, 1.094417f, {-28.2f, -83, 0}, 1.35365f},
        {T::Bakery, {293, 273, 0}, 0.884594f, {288, -43, 0}, 0.827678f, {-308, 3, 0}, 1.200028f, {0, -33.327f, 0}, 0.87682f},
        {T::IceCream, {295, 290, 0}, 0.884594f, {288, -21, 0}, 0.901259f, {-308, 22, 0}, 1.200028f, {-42.424f, -10, 0}, 0.89563f},
        {T::Museum, {295, 290, 0}, 0.884594f, {288, -48, 0}, 0.901259f, {-308, -6, 0}, 1.200028f, {-1.0513f, -118, 0}, 1.14656f},
        {T::Library, {295, 290, 0}, 0.884594f, {288, -29, 0}, 1.041496f, {-292.3f, -8.4f, 0}, 1.154162f, {6.4299f, -19, 0}, 0.74358f},
        {T::GOKarts, {295, 251, 0}, 0.884594f, {288, -59, 0}, 1.049787f, {-292.3f, -32, 0}, 1.242455f, {-15, -9, 0}, 2.442259f},
        {T::SwimmingPool, {310, 273, 0}, 1.079798f, {321, -27, 0}, 1.416908f, {-286.4f, -28.1f, 0}, 1.37254f, {-12.984f, 1, 0}, 1.488279f},
        {T::FerrisWheel, {312, 288, 0}, 0.884594f, {312, -18, 0}, 0.959827f, {-294.3f, -16.3f, 0}, 0.878851f, {-2, 9, 0}, 0.81087f},
        {T::RollerCoaster, {288, 284, 0}, 0.854394f, {281, -29, 0}, 0.959827f, {-301.2f, -12.4f, 0}, 1.04133f, {-22, -29, 0}, 0.96569f},
        {T::ToyShop, {294, 274, 0}, 0.854394f, {289, -54, 0}, 0.959827f, {-296.2f, -17.3f, 0}, 1.168788f, {-10.3f, -39.1f, -2.0336f}, 0.51647f},
        {T::PetShop, {297, 281, 0}, 0.752957f, {287, -26, 0}, 0.931033f, {-303.1f, -11.4f, 0}, 0.965442f, {22.49f, -23, 0}, 0.88165f},
        {T::Aquarium, {298, 285, 0}, 0.813194f, {297, -22, 0}, 0.783222f, {-303.1f, -11.4f, 0}, 0.791662f, {-19, -23, 0}, 0.9282967f},
        {T::TheZoo, {294, 257, 0}, 0.735322f, {291, -56, 0}, 0.942956f, {-303.1f, -36, 0}, 0.915558f, {-6, -10, 0}, 0.8f},
        {T::ParkPlace, {298, 279, 0}, 0.735322f, {289, -26, 0}, 0.942956f, {-303.1f, -36, 0}, 0.915558f, {0, -32, 0}, 0.76673f},
        {T::Boardwalk, {293, 253, 0}, 0.85393f, {290, -55, 0}, 1.041496f, {-299.2f, -23.2f, 0}, 1.228038f, {-32, -81, 0}, 0.4027087f},
    };
    return rows;
}

TileManager::TileManager(engine::World& world) {
    // BuyableTiles and NiceNames come from the table alone, whether or not the scene has the
    // space. The lookups by at() in this class therefore need a scene that holds every property; a
    // lacking one throws std::out_of_range.
    for (const BoardRow& row : BoardTable())
        if (row.color) BuyableTiles.push_back(row.space);
    for (const BoardRow& row : BoardTable())
        if (row.niceNameKey) NiceNames[row.space] = Localization::ResolveStringValue(row.niceNameKey);

    engine::SceneObject* content = world.Find("BoardContent");
    if (!content) throw engine::AssetError("Scenes/" + world.SceneName(), "", "no object named \"BoardContent\"");
    content->Walk([&](engine::SceneObject& o) {
        if (!o.IsUi()) return true;
        const auto space = TileFromName(o.Name());
        if (!space) return true;
        // GameTiles holds one record per space, so a second object of the same name is refused
        // instead of being dropped silently by emplace.
        if (GameTiles.count(*space))
            throw engine::AssetError("Scenes/" + world.SceneName(), "BoardContent",
                                     "two spaces are named \"" + o.Name() + "\"");
        Tile tile;
        tile.GameTile = &o;
        // The last UI object the inner walk reaches becomes the anchor; a space with no UI object
        // below it keeps itself as anchor.
        engine::SceneObject* anchor = &o;
        o.Walk([&](engine::SceneObject& d) {
            if (d.IsUi()) anchor = &d;
            return true;
        }, true);
        tile.PlayerMarkerTrans = anchor;
        GameTiles.emplace(*space, std::move(tile));
        return true;
    }, true);

    for (const BoardRow& row : BoardTable()) {
        auto it = GameTiles.find(row.space);
        // A space the scene lacks gets no record here, so the tables alone never create a tile
        // without a scene object.
        if (it == GameTiles.end()) continue;
        Tile& t = it->second;
        t.Name = row.space;
        t.ScrollLocation = row.scrollLocation;
        t.ScrollLocation2 = row.scrollLocation2;
        t.price = row.price;
        if (row.color) {
            t.color = row.color;
            t.hexColor = engine::Color::FromHex(row.hexColor);
        }
    }
    for (const PlacementRow& row : PlacementTable()) {
        auto it = GameTiles.find(row.space);
        if (it == GameTiles.end()) continue;
        Tile& t = it->second;
        auto uniform = [](float s) { return engine::Vec3{s, s, s}; };
        t.BuyTablePosition = row.buyPosition;
        t.BuyTableScale = uniform(row.buyScale);
        t.RentTablePosition = row.rentPosition;
        t.RentTableScale = uniform(row.rentScale);
        t.PaidTablePosition = row.paidPosition;
        t.PaidTableScale = uniform(row.paidScale);
        t.SubjectPosition = row.subjectPosition;
        t.SubjectScale = uniform(row.subjectScale);
    }
}

// A colour group has two spaces, so one other space with the same colour and owner completes it:
// TacoTruck and PizzaHouse, both "Brown". Ask only about an owned property, because two unowned
// spaces of a group also compare equal, both having the owner None.
bool TileManager::IsGrandset(TileNames myTile) const {
    const Tile& mine = GameTiles.at(myTile);
    for (const auto& [name, other] : GameTiles)
        if (other.Name != myTile && other.color == mine.color && other.Owner == mine.Owner) return true;
    return false;
}

// For Boardwalk, price 5, the result is {10, 5} when ParkPlace has the same owner and {5, 5}
// otherwise.
TileManager::Rent TileManager::RentFor(TileNames myTile) const {
    const int price = GameTiles.at(myTile).price;
    return {IsGrandset(myTile) ? 2 * price : price, price};
}

void TileManager::IsLastAvailableTile(PlayerManager& players) {
    int owned = 0;
    TileNames unowned = TileNames::GO;
    for (TileNames t : BuyableTiles) {
        if (GameTiles.at(t).Owner != PlayerNames::None) ++owned;
        else unowned = t;
    }
    // Of the 16 properties exactly 15 must be owned. With more left, unowned holds merely the last
    // one seen and is not used; with none left it is still GO, and the method also returns here.
    if (owned != static_cast<int>(BuyableTiles.size()) - 1) return;
    // LastTile must be set before CalcEndGameMoves, which measures the distance to it. That method
    // clears its list first, so a repeated call plans afresh from the child's present space.
    players.LastTile = unowned;
    players.IsFinalMove = true;
    players.CalcEndGameMoves();
}

}  // namespace Managers
