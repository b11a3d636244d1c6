// The properties' records in the board's order, for the watchers of automatic play that read
// them after every frame. Looked up again when the board model or the tree's shape changes (a
// new board always comes with a scene load), kept otherwise: looking up each space every frame
// was a large part of the checking.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/World.h"
#include "game/core/TileManager.h"

namespace Autoplay {

class BoardTiles {
public:
    struct Space {
        Managers::TileNames name;
        const Managers::TileManager::Tile* tile;
    };

    const std::vector<Space>& Of(const Managers::TileManager& tm, const engine::World& world) {
        if (&tm != board_ || world.ShapeVersion() != shape_) {
            board_ = &tm;
            shape_ = world.ShapeVersion();
            spaces_.clear();
            for (Managers::TileNames t : tm.BuyableTiles) spaces_.push_back({t, &tm.GameTiles.at(t)});
        }
        return spaces_;
    }

private:
    const Managers::TileManager* board_ = nullptr;
    uint64_t shape_ = 0;
    std::vector<Space> spaces_;
};

}  // namespace Autoplay
