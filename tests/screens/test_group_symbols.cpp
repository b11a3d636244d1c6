// A colour-blind child matches a pair by its shape: each colour group has one symbol, the same on
// both of its spaces in the strip, on the big board and on the owner markers, and no two groups
// share one.
#include "ScreensFixture.h"

#include <map>
#include <set>

#include "engine/assets/SpriteRecipe.h"
#include "engine/ui/WorldSprite.h"
#include "game/core/TileManager.h"

namespace screenstest {
namespace {

// Checks that colour groups can be told apart by shape, first on the loaded board and then in the
// recipes of the owner markers. The first test walks the tiles, compares each strip symbol with
// the one in the big board's cell of the same name, and gathers the shapes by group. The second
// test needs no marker on the board, as it reads the layers of each recipe file.
class GroupSymbols : public ScreensFixture {
protected:
    void SetUp() override { LoadBoard(); }
    // The sprite of the first object named "Symbol" under `root`, or "".
    static std::string SymbolUnder(engine::SceneObject* root) {
        std::string sprite;
        root->Walk([&](engine::SceneObject& o) {
            if (o.Name() != "Symbol") return true;
            // A symbol may be drawn by either component, so one helper serves both boards; an
            // empty result means no symbol was found.
            if (auto* i = o.GetComponent<engine::Image>()) sprite = i->sprite;
            if (auto* w = o.GetComponent<engine::WorldSprite>()) sprite = w->sprite;
            return sprite.empty();
        });
        return sprite;
    }
};

TEST_F(GroupSymbols, EachGroupHasItsOwnShapeOnTheStripAndTheBigBoard) {
    std::map<std::string, std::set<std::string>> shapesOfGroup;
    int properties = 0;
    for (auto& [tile, t] : Managers::GameManager::Of(*world_)->myTileManager->GameTiles) {
        // Spaces without a colour belong to no group and need no symbol.
        if (t.color.empty()) continue;
        ++properties;
        const std::string name(Managers::TileName(tile));
        engine::SceneObject* bigCell = nullptr;
        world_->Find("BigBoard")->Walk([&](engine::SceneObject& o) {
            if (o.Name() == name) bigCell = &o;
            return bigCell == nullptr;
        });
        // Stops here if the cell is missing, because SymbolUnder would follow the null pointer.
        ASSERT_TRUE(bigCell) << name;
        const std::string onStrip = SymbolUnder(t.GameTile.Get());
        EXPECT_EQ(onStrip, "Sprites/Board/Symbols/" + t.color) << name;
        EXPECT_EQ(SymbolUnder(bigCell), onStrip) << name << " on the big board";
        shapesOfGroup[t.color].insert(onStrip);
    }
    EXPECT_EQ(properties, 16);
    EXPECT_EQ(shapesOfGroup.size(), 8u);
    // Sets drop duplicates: if two groups shared a shape, this one would hold 7 entries instead of
    // 8.
    std::set<std::string> all;
    for (auto& [group, shapes] : shapesOfGroup) {
        EXPECT_EQ(shapes.size(), 1u) << group << ": both spaces of a pair show one shape";
        all.insert(shapes.begin(), shapes.end());
    }
    EXPECT_EQ(all.size(), 8u) << "no two groups share a shape";
}

TEST_F(GroupSymbols, EveryOwnerMarkerCarriesItsGroupsShape) {
    // Four characters by eight groups make 32 recipes, with paths such as
    // Sprites/CharacterIcons/RexBrown.
    for (const char* who : {"Rex", "Dog", "Duck", "Penguin"})
        for (const char* group : {"Brown", "Powder", "Magenta", "Orange", "Red", "Yellow", "Green", "Blue"}) {
            const std::string path = std::string("Sprites/CharacterIcons/") + who + group;
            const auto file = resources_->Resolve(path, {".recipe.json"});
            ASSERT_TRUE(file) << path;
            const engine::SpriteRecipe recipe = engine::ParseRecipe(resources_->Json(*file), file->string());
            bool hasShape = false;
            // One matching layer is enough, wherever it stands in the recipe.
            for (const auto& layer : recipe.layers) hasShape |= layer.source == std::string("Sprites/Board/Symbols/") + group;
            EXPECT_TRUE(hasShape) << path;
        }
}

}  // namespace
}  // namespace screenstest
