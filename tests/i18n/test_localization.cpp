// The localisers as a scene uses them: labels and pictures follow the device's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/ScriptManager.h"
#include "game/GameComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"

namespace {

// Opens a small scene under several device languages and compares its label and picture with the
// translation table; a language the game lacks gives English. The chosen language is state shared
// by the whole process, so it is reset around each test and before each new language within one.
// The last test needs no scene: it checks that every line a speaker can say is a key of the same
// table.
std::optional<std::string_view> TranslationTableFindForTest(const char* lang, const std::string& key) {
    return TranslationTable::Find(lang, key);
}

// Loads its scene from a real file, so the localisers are created and started the way a shipped
// scene does it.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        // Has to come before the scene is loaded, since the file names component types that only
        // the game registers.
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Localization::ResetForTests();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("grandset-l10n-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Scenes");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is loaded. Picture is inactive on purpose, to show that hidden images
        // are found too.
        std::ofstream(dir_ / "Scenes" / "Shop.json") << R"({"objects": [{"name": "UICanvas",
            "components": [{"type": "Canvas"}], "children": [
            {"name": "Title", "components": [{"type": "Label"}, {"type": "Localization", "id": "AQUARIUM"}]},
            {"name": "Sign", "children": [{"name": "Picture", "active": false, "components": [{"type": "Image"}]}],
             "components": [{"type": "SpriteLocalization", "sprite_en": "Sprites/Sign/en", "sprite_fr": "Sprites/Sign/fr",
                             "sprite_de": "Sprites/Sign/de", "sprite_es": "Sprites/Sign/es", "sprite_pt": "Sprites/Sign/pt"}]}]}]})";
        resources_ = std::make_unique<engine::Resources>(dir_);
    }
    ~LocalizationTest() override {
        // The world goes before the folder its scene came from.
        world_.reset();
        std::filesystem::remove_all(dir_);
        Localization::ResetForTests();
    }
    // The language is set before the world exists, and one frame is run so that the components
    // have started when the test reads them.
    void Open(const std::string& deviceLanguage) {
        platform_.GetDevice().language = deviceLanguage;
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        world_->LoadScene("Shop");
        world_->Frame(1.0f / 60);
    }
    std::string Text(const char* name) { return world_->Find(name)->GetComponent<engine::Label>()->text; }
    std::string Picture() { return world_->Find("Picture")->GetComponent<engine::Image>()->sprite; }

    std::filesystem::path dir_;
    engine::Platform platform_;
    std::unique_ptr<engine::Resources> resources_;
    // Declared last and so destroyed first: the world refers to the platform and the resources
    // above.
    std::unique_ptr<engine::World> world_;
};

}  // namespace

TEST_F(LocalizationTest, LabelsAndPicturesFollowTheDeviceLanguageWithEnglishForOthers) {
    struct Case { const char* device; const char* language; const char* picture; };
    for (const Case c : {Case{"fr", "french", "Sprites/Sign/fr"}, Case{"de", "german", "Sprites/Sign/de"},
                         Case{"it", "english", "Sprites/Sign/en"}, Case{"en", "english", "Sprites/Sign/en"}}) {
        // Without the reset the language picked in the previous round would stay in force.
        Localization::ResetForTests();
        Open(c.device);
        EXPECT_EQ(Localization::CurrentLanguage, c.language) << c.device;
        EXPECT_EQ(Text("Title"), Localization::ResolveStringValue("AQUARIUM")) << c.device;
        EXPECT_EQ(Picture(), c.picture) << "the first image, hidden ones included, gets the picture";
    }
    // The last case was English, so the real text can be checked here and not only that label and
    // table agree.
    EXPECT_EQ(Text("Title"), "Aquarium");
    EXPECT_EQ(Localization::ResolveStringValue("AQUARIUM-CAPS"), "AQUARIUM");
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndTheLanguage) {
    Open("es");
    // A missing key never gives an empty text: it names itself and the language.
    EXPECT_EQ(Localization::ResolveStringValue("NO-SUCH-KEY"), "NO-SUCH-KEY missing in spanish");
    EXPECT_EQ(Localization::ResolveStringValue("YOU'VE-GOT-TO"), "YOU'VE-GOT-TO missing in spanish")
        << "only the typographic apostrophe form is a key";
    EXPECT_EQ(Localization::ResolveStringValue("YOU\u2019VE-GOT-TO").find("missing"), std::string::npos);
    auto& label = *world_->Find("Title")->GetComponent<engine::Label>();
    // The same fallback goes into a label that already showed a translated text.
    Localization::LocalizeText(label, "NOPE");
    EXPECT_EQ(label.text, "NOPE missing in spanish");
}

TEST_F(LocalizationTest, TextsAskedForBeforeAnyLabelStartsFollowTheDeviceToo) {
    platform_.GetDevice().language = "pt";
    // No scene is loaded and no frame runs, so the language has to come from the device as soon as
    // a world exists.
    world_ = std::make_unique<engine::World>(platform_, *resources_);
    EXPECT_EQ(Localization::ResolveStringValue("AQUARIUM"), *TranslationTableFindForTest("portuguese", "AQUARIUM"));
}

TEST(ScriptManager, EachSpeakerHasItsOwnLineForEveryProperty) {
    using Managers::PlayerAvatarTypes;
    using Managers::TileNames;
    Managers::ScriptManager s;
    struct Case { PlayerAvatarTypes who; TileNames where; const char* key; };
    // Chance1 is not a property, so its line is empty. Nobody has a table of its own like the
    // others.
    const Case cases[] = {
        {PlayerAvatarTypes::Dino, TileNames::TheZoo, "I-LOVE-THE-ZOO"},
        {PlayerAvatarTypes::RubberDuck, TileNames::PizzaHouse, "I-LOVE-THE"},
        {PlayerAvatarTypes::Player, TileNames::PizzaHouse, "SLICE-OF-PEPPERONI,"},
        {PlayerAvatarTypes::Scottie, TileNames::FerrisWheel, "YOU\u2019VE-GOT-TO"},
        {PlayerAvatarTypes::Nobody, TileNames::Library, "WHO-DOESN'T-ENJOY"},
        {PlayerAvatarTypes::Penguin, TileNames::Boardwalk, "THE-BOARDWALK-IS"},
        {PlayerAvatarTypes::Scottie, TileNames::Chance1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(s.GetLine(c.who, c.where), c.key) << c.key;

    // Every line of every table is a key of the translation table, in every language.
    int npc = 0;
    for (const auto* table : {&s.DinoLines, &s.ScottieLines, &s.DuckLines, &s.PenguinLines, &s.NobodyLines, &s.PlayerLines}) {
        // One line for each of the sixteen properties.
        EXPECT_EQ(table->size(), 16u);
        for (const auto& [tile, key] : *table) {
            for (const char* lang : {"english", "french", "german", "spanish", "portuguese"})
                EXPECT_TRUE(TranslationTableFindForTest(lang, key).has_value()) << key << " in " << lang;
            // Adds 1 if the key begins with the marker; a marker further inside does not count.
            npc += key.find("[NPC]") == 0;
        }
    }
    // Sixteen customer lines less the one for PizzaHouse make 15, so no other table may use the
    // marker.
    EXPECT_EQ(npc, 15) << "every customer line but the pizza slice names the customer";
}
