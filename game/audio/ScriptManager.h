// The narration line tables: which line each speaker says about each property, as translation
// keys. A plain object rebuilt on every board-scene load by the game root; the buy, rent and
// get-paid screens ask it for their prompt line.
#pragma once

#include <map>
#include <string>

#include "game/core/GameTypes.h"

namespace Managers {

class ScriptManager {
public:
    using Table = std::map<TileNames, std::string>;

    ScriptManager();

    // The key `playerName` says about `tileName`; empty for a speaker without lines or a space
    // that is not a property.
    std::string GetLine(PlayerAvatarTypes playerName, TileNames tileName) const;

    Table DinoLines;
    Table ScottieLines;
    Table DuckLines;
    Table PenguinLines;
    Table NobodyLines;
    Table PlayerLines;
};

}  // namespace Managers
