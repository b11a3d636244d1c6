// The board view: scrolls the strip of spaces to the space being talked about, drifts the sky and
// ground behind it, flips between the strip and the big three-dimensional board, and places the
// big-board markers of owned spaces. A plain object rebuilt on every board-scene load; it holds
// handles to the scene's objects only.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameTypes.h"
#include "game/core/TurnRequests.h"

namespace engine {
class World;
}

namespace Managers {

class TileManager;

class BoardManager : public BoardView {
public:
    BoardManager(engine::World& world, const TileManager& tiles);

    // Brings a space into view. forceRight scrolls on to the space's second copy to the right of
    // the board's end (a move across GO), then snaps back to the first copy.
    void GoToTile(TileNames myTile, bool animate, float speed, bool forceRight) override;
    // Parallax: the sky drifts at a fifth of the strip's pace, the ground at twice it.
    void onScrollChange(engine::Vec2 position);
    // Flips between the strip and the big board (the strip's canvas hides while the big board shows).
    void ToggleCams();
    // The big-board marker of a newly owned space shows the strip marker's picture.
    void AddOwnerBigBoard(TileNames Tile, engine::SceneObject* OwnerIcon);
    // Layout units along the strip between a space and its copy one board-length further right.
    float RepeatDistance() override;

    engine::Ref<engine::ScrollView> BoardScroll;
    engine::Ref<engine::SceneObject> Cam2Trans;
    engine::Ref<engine::SceneObject> BoardContent;
    engine::Ref<engine::TextureImage> Sky;
    engine::Ref<engine::TextureImage> Ground;
    engine::Ref<engine::SceneObject> BigBoard;

private:
    engine::World& world_;
    const TileManager& tiles_;
    // The strip's own canvas: world pictures are drawn beneath every canvas, so the strip gives
    // way while the big board shows.
    engine::Ref<engine::SceneObject> stripCanvas_;
};

}  // namespace Managers
