// Every picture recipe is drawn from the game's own pictures: it parses, it draws no colour emoji
// (their look follows whatever emoji font a machine has, and the font is not shipped), and each
// picture layer points at a picture file that exists, so nothing turns into a placeholder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SpriteRecipe.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(GRANDSET_SOURCE_DIR) / "assets";

std::vector<fs::path> AllRecipes() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(".recipe.json")) out.push_back(entry.path());
    }
    return out;
}

TEST(PictureRecipes, DrawOnlyTheGamesOwnPictures) {
    const std::vector<fs::path> recipes = AllRecipes();
    ASSERT_GT(recipes.size(), 100u) << "the recipes are found under " << kAssets;
    for (const fs::path& file : recipes) {
        const std::string where = fs::relative(file, kAssets).string();
        std::ifstream in(file);
        engine::SpriteRecipe recipe;
        ASSERT_NO_THROW(recipe = engine::ParseRecipe(nlohmann::json::parse(in), where)) << where;
        for (size_t i = 0; i < recipe.layers.size(); ++i) {
            const engine::RecipeLayer& layer = recipe.layers[i];
            EXPECT_NE(layer.kind, engine::RecipeLayer::Kind::Emoji) << where << " layer " << i << " draws the emoji " << layer.source;
            if (layer.kind == engine::RecipeLayer::Kind::Svg || layer.kind == engine::RecipeLayer::Kind::Png) {
                const char* extension = layer.kind == engine::RecipeLayer::Kind::Svg ? ".svg" : ".png";
                EXPECT_TRUE(fs::is_regular_file(kAssets / (layer.source + extension)))
                    << where << " layer " << i << ": no picture " << layer.source << extension;
            }
        }
    }
}

}  // namespace
