// The board scenes hold every object the rules and the board view look up, with the components
// they need, and every picture they name exists.
#include "BoardFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/WorldSprite.h"

namespace gametest {
namespace {

// The scene name is the parameter, and only the TEST_P case has one. The TEST_F cases share the
// helpers but must not call GetParam(), which fails outside a parameterised test.
class SceneContract : public BoardFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Tries the path with each picture extension the engine knows, because scenes name pictures
    // without one.
    bool PictureExists(const std::string& path) {
        return resources_->Exists(path, engine::Resources::PictureExtensions());
    }
    // Uses EXPECT, so one missing picture does not hide the next; `where` names the object or
    // table that asked for it.
    void ExpectPicture(const std::string& path, const std::string& where) {
        EXPECT_TRUE(PictureExists(path)) << where << ": no picture at " << path;
        // A recipe's own layers must exist too.
        auto file = resources_->Resolve(path, {".recipe.json"});
        // A picture that is not a recipe has no layers to follow.
        if (!file) return;
        for (const auto& layer : resources_->Json(*file).at("layers")) {
            // Layers without an "svg" entry name no file and are passed over.
            if (layer.contains("svg")) {
                EXPECT_TRUE(PictureExists(layer["svg"].get<std::string>())) << *file;
            }
        }
    }
};

// Loads the scene directly instead of through LoadBoard(), which would also run the clock for half
// a second. ASSERT guards the pointers that later lines use; EXPECT covers the rest.
TEST_P(SceneContract, HoldsWhatTheBoardLooksUp) {
    WakeRoot();
    world_->LoadScene(GetParam());
    engine::SceneObject* tiles = world_->Find("BoardTiles");
    ASSERT_TRUE(tiles);
    auto* scroll = tiles->GetComponent<engine::ScrollView>();
    ASSERT_TRUE(scroll);
    engine::SceneObject* content = world_->Find("BoardContent");
    ASSERT_TRUE(content);
    EXPECT_EQ(scroll->Content(), content);
    EXPECT_EQ(content->Parent(), tiles);  // the view moves its direct child

    for (std::string_view name : Managers::kTileNameTexts) {
        int found = 0;
        // Returning true keeps the walk going, so duplicates are counted too. Exactly one is
        // needed, because the board model refuses a strip with two spaces of one name.
        content->Walk([&](engine::SceneObject& o) { found += o.Name() == name; return true; });
        EXPECT_EQ(found, 1) << name;
        engine::SceneObject* big = world_->Find("BigBoard")->Find(name);
        ASSERT_TRUE(big) << "BigBoard/" << name;
        EXPECT_TRUE(big->GetComponent<engine::WorldSprite>()) << name;
    }
    for (const char* name : {"Sky", "Ground"}) {
        // A missing object becomes a null pointer here, so the assertion below reports its name.
        auto* t = world_->Find(name) ? world_->Find(name)->GetComponent<engine::TextureImage>() : nullptr;
        ASSERT_TRUE(t) << name;
        ExpectPicture(t->texture, name);
    }
    engine::SceneObject* cam = world_->Find("BoardVirtualCam");
    ASSERT_TRUE(cam && cam->GetComponent<engine::Camera>());
    EXPECT_EQ(cam->GetComponent<engine::Camera>()->projection, engine::Camera::Projection::Isometric);
    EXPECT_TRUE(world_->Find("CamPivot"));
    EXPECT_TRUE(world_->Find("BigBoard")->IsDescendantOf(world_->Find("CamPivot")));
    ASSERT_TRUE(world_->Find("HumanBankCount"));
    EXPECT_TRUE(world_->Find("HumanBankCount")->GetComponent<engine::Label>());
    ASSERT_TRUE(world_->Find("WalletPortrait"));
    EXPECT_TRUE(world_->Find("WalletPortrait")->GetComponent<engine::Image>());
    ASSERT_TRUE(world_->Find("UICanvas"));
    EXPECT_TRUE(world_->Find("UICanvas")->GetComponent<engine::Canvas>());

    // Every picture the scene shows exists.
    for (engine::SceneObject* root : world_->Roots())
        root->Walk([&](engine::SceneObject& o) {
            // An empty sprite name means the object shows no picture yet, so there is no file to
            // look for.
            if (auto* i = o.GetComponent<engine::Image>(); i && !i->sprite.empty()) ExpectPicture(i->sprite, o.Name());
            if (auto* w = o.GetComponent<engine::WorldSprite>(); w && !w->sprite.empty()) ExpectPicture(w->sprite, o.Name());
            return true;
        });
}

INSTANTIATE_TEST_SUITE_P(BothBoardScenes, SceneContract, ::testing::Values("Main", "MainB"));

// Compares the parsed documents, so spacing and the order of keys may differ, but values and the
// order of array items may not. An edit to one scene has to be made in the other as well.
TEST_F(SceneContract, MainBIsMain) {
    std::ifstream a(GRANDSET_SOURCE_DIR "/assets/Scenes/Main.json"), b(GRANDSET_SOURCE_DIR "/assets/Scenes/MainB.json");
    EXPECT_EQ(nlohmann::json::parse(a), nlohmann::json::parse(b));
}

// The templates are loaded on their own, without a board, to check the component each must carry:
// Image for those on the strip, WorldSprite for the big board.
TEST_F(SceneContract, TheRulesTemplatesAndPicturesExist) {
    engine::SceneLoader loader(*resources_);
    auto token = loader.LoadTemplate("Prefabs/PlayerIcon");
    EXPECT_TRUE(token->FindComponent<engine::Image>());
    auto marker = loader.LoadTemplate("Prefabs/OwnerTile");
    EXPECT_TRUE(marker->FindComponent<engine::Image>());
    auto big = loader.LoadTemplate("Prefabs/BigOwnerTile");
    EXPECT_TRUE(big->FindComponent<engine::WorldSprite>());

    // The picture tables belong to managers that exist only once the board is up.
    LoadBoard();
    for (auto& [avatar, path] : Players().AvatarSprites) ExpectPicture(path, "token");
    for (auto& [avatar, path] : Screens().PortraitSprites) ExpectPicture(path, "portrait");
    // The fixed count also keeps the loop below from passing on an empty table.
    EXPECT_EQ(Players().CharacterIcons.size(), 32u);
    for (auto& [key, path] : Players().CharacterIcons) ExpectPicture(path, key);
}

}  // namespace
}  // namespace gametest
