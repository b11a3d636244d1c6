// The model of the 24-space board: the spaces, their prices and colour groups, who owns each,
// where each sits in the scrolling board view and where each building is placed on the purchase,
// rent and get-paid screens. Built on every board-scene load from the fixed tables in
// TileManager.cpp, bound to the space objects under "BoardContent". Holds handles only, never
// raw scene pointers, so a record of an unloaded scene simply reads as empty.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace engine {
class World;
}

namespace Managers {

class PlayerManager;

class TileManager {
public:
    using TileNames = Managers::TileNames;

    struct Tile {
        engine::Ref<engine::SceneObject> GameTile;
        // Parent of the tokens standing on the space and of its owner marker.
        engine::Ref<engine::SceneObject> PlayerMarkerTrans;
        PlayerNames Owner = PlayerNames::None;
        // Its presence is what makes the space owned.
        engine::Ref<engine::SceneObject> OwnerIcon;
        float ScrollLocation = 0;
        // The same space one board-length further right, for scrolling on across GO.
        float ScrollLocation2 = 0;
        std::string color;  // colour group; empty on a space that is not a property
        engine::Color hexColor{0, 0, 0, 0};
        engine::Vec3 BuyTablePosition, BuyTableScale;
        engine::Vec3 RentTablePosition, RentTableScale;
        engine::Vec3 PaidTablePosition, PaidTableScale;
        engine::Vec3 SubjectPosition, SubjectScale;
        TileNames Name = TileNames::GO;
        int price = -1;  // -1 on every space that is not a property

        bool HasOwnerIcon() const { return OwnerIcon.Get() != nullptr; }
    };

    // One row of the board table.
    struct BoardRow {
        TileNames space;
        int price;
        const char* color;     // null: not a property
        const char* hexColor;  // null: not a property
        float scrollLocation, scrollLocation2;
        const char* niceNameKey;  // translation key of the display name; null: not a property
    };
    // One row of the screen placement table (properties only; uniform scales).
    struct PlacementRow {
        TileNames space;
        engine::Vec3 buyPosition;
        float buyScale;
        engine::Vec3 rentPosition;
        float rentScale;
        engine::Vec3 paidPosition;
        float paidScale;
        engine::Vec3 subjectPosition;
        float subjectScale;
    };
    static const std::vector<BoardRow>& BoardTable();
    static const std::vector<PlacementRow>& PlacementTable();

    // Binds the records to the board scene; throws engine::AssetError when two space objects
    // share a name (a scene-authoring fault that must fail loudly).
    explicit TileManager(engine::World& world);

    std::map<TileNames, Tile> GameTiles;
    std::vector<TileNames> BuyableTiles;
    std::map<TileNames, std::string> NiceNames;

    // Does the owner of myTile hold the other space of its colour group too?
    bool IsGrandset(TileNames myTile) const;
    // What a visit to an owned property costs: the visitor counts out twice the price when the
    // owner holds the whole colour group; the owner of rent takes the single price either way.
    struct Rent {
        int owed;
        int toOwner;
    };
    Rent RentFor(TileNames myTile) const;
    // With exactly one property left, starts the end-game moves onto it.
    void IsLastAvailableTile(PlayerManager& players);
};

}  // namespace Managers
