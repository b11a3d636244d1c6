// Every scene and template the game ships loads with the game's components registered: a
// misspelt field or a component the game does not have fails here, naming its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;

// Walks the asset folder on disk, so a new JSON file is covered without being listed here. Scenes
// are asked for by bare file name, templates by their path below the asset root. A failure is
// recorded and the walk goes on, so one run can name several broken files.
TEST(EveryAsset, ScenesAndTemplatesLoad) {
    RegisterGameComponents(engine::ComponentRegistry::Global());
    const fs::path root = GRANDSET_SOURCE_DIR "/assets";
    engine::Resources resources(root);
    engine::SceneLoader loader(resources);
    int scenes = 0, templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Scenes")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_NO_THROW(loader.LoadScene(entry.path().stem().string())) << entry.path();
        ++scenes;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        // The loader takes a resource name, not a file path: a file Prefabs/X.json under the root
        // becomes "Prefabs/X", with forward slashes on every platform.
        const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        try {
            loader.LoadTemplate(path);
        } catch (const engine::AssetError& e) {
            ADD_FAILURE() << e.what();
        }
        ++templates;
    }
    // Without these two checks a walk that found no JSON file would pass with nothing loaded.
    EXPECT_GT(scenes, 0);
    EXPECT_GT(templates, 0);
}

TEST(EveryAsset, AGameComponentWithoutFieldsRefusesOne) {
    RegisterGameComponents(engine::ComponentRegistry::Global());
    auto dice = engine::ComponentRegistry::Global().Create("DiceRoller");
    ASSERT_TRUE(dice);
    EXPECT_NO_THROW(dice->Load(nlohmann::json{{"type", "DiceRoller"}}));
    // The "type" entry was accepted just above, so it is "sides" that makes this load throw.
    EXPECT_THROW(dice->Load(nlohmann::json{{"type", "DiceRoller"}, {"sides", 6}}), engine::json_fields::FieldError);
}
