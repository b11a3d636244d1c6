/*
 * Converts the shared enumerations to and from text. Space names are searched in the table
 * TileName reads, so both directions agree; players and avatars use switches.
 */
#include "game/core/GameTypes.h"

namespace Managers {

std::optional<TileNames> TileFromName(std::string_view name) {
    // The table index is the enum value: "Jail" matches at 6, which is TileNames::Jail. Matching
    // is exact, including case.
    for (size_t i = 0; i < kTileNameTexts.size(); ++i)
        if (kTileNameTexts[i] == name) return static_cast<TileNames>(i);
    return std::nullopt;
}

std::string_view PlayerName(PlayerNames p) {
    switch (p) {
        case PlayerNames::PlayerOne: return "PlayerOne";
        case PlayerNames::AIOne: return "AIOne";
        case PlayerNames::AITwo: return "AITwo";
        case PlayerNames::AIThree: return "AIThree";
        case PlayerNames::None: return "None";
    }
    // Reached only by a value outside the enumeration.
    return "None";
}

std::string_view AvatarName(PlayerAvatarTypes a) {
    switch (a) {
        case PlayerAvatarTypes::Scottie: return "Scottie";
        case PlayerAvatarTypes::Dino: return "Dino";
        case PlayerAvatarTypes::Penguin: return "Penguin";
        case PlayerAvatarTypes::RubberDuck: return "RubberDuck";
        case PlayerAvatarTypes::Player: return "Player";
        case PlayerAvatarTypes::Nobody: return "Nobody";
    }
    return "Nobody";
}

}  // namespace Managers
