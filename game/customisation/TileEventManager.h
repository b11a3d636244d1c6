// The customisation screens on which the child decorates each property it acquires, and the
// computer friends' step that runs after some landings and after every completed customisation.
// A plain object rebuilt on every board-scene load. The screens themselves (ExeTileEvent,
// ToyEvent, EndTileEvent and their helpers) are filled in with the customisation scene; the
// friends' step is complete here.
#pragma once

#include <string>

#include "game/core/GameTypes.h"

class TileEventManager {
public:
    // The friends' step: maybe a customer visit, maybe a purchase by a friend.
    void RunAIActions();
    // How many purchases the friends' step has started in this game.
    int AIBuyBlitz = 0;

    // --- the customisation screens, filled in with their scene ---
    void ExeTileEvent(Managers::TileNames Tile);
    void ToyEvent(const std::string& Toy);
    void EndTileEvent();
};
