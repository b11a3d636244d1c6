// The board's spaces, the players and the characters: enumerations every manager shares. They
// live here, outside their owning classes, so TileManager and PlayerManager can name each other's
// types without including each other; the owners re-export them (TileManager::TileNames, ...).
// The value names are part of the game's contract: scene objects and resource paths use them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Managers {

enum class TileNames {
    GO, TacoTruck, PizzaHouse, Chance1, Bakery, IceCream,
    Jail, Museum, Library, Chance2, GOKarts, SwimmingPool,
    FreeParking, FerrisWheel, RollerCoaster, Chance3, ToyShop, PetShop,
    GoToJail, Aquarium, TheZoo, Chance4, ParkPlace, Boardwalk,
};
// The board length a move wraps at when it passes GO.
inline constexpr int kTileCount = 24;

enum class PlayerNames { PlayerOne, AIOne, AITwo, AIThree, None };

enum class PlayerAvatarTypes { Scottie, Dino, Penguin, RubberDuck, Player, Nobody };

inline constexpr std::array<std::string_view, kTileCount> kTileNameTexts = {
    "GO", "TacoTruck", "PizzaHouse", "Chance1", "Bakery", "IceCream",
    "Jail", "Museum", "Library", "Chance2", "GOKarts", "SwimmingPool",
    "FreeParking", "FerrisWheel", "RollerCoaster", "Chance3", "ToyShop", "PetShop",
    "GoToJail", "Aquarium", "TheZoo", "Chance4", "ParkPlace", "Boardwalk",
};

constexpr int ToInt(TileNames t) { return static_cast<int>(t); }
// Any integer names a space once wrapped onto the board.
constexpr TileNames TileAt(int index) {
    return static_cast<TileNames>(((index % kTileCount) + kTileCount) % kTileCount);
}
constexpr std::string_view TileName(TileNames t) { return kTileNameTexts[static_cast<size_t>(ToInt(t))]; }
std::optional<TileNames> TileFromName(std::string_view name);
// Chance spaces are recognised by "Chance" inside their names.
inline bool IsChanceName(std::string_view name) { return name.find("Chance") != std::string_view::npos; }

std::string_view PlayerName(PlayerNames p);
std::string_view AvatarName(PlayerAvatarTypes a);

}  // namespace Managers
