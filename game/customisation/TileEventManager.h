// The customisation screens on which the child decorates each property it acquires, and the
// computer friends' step that runs after some landings and after every completed customisation.
// A plain object rebuilt on every board-scene load; it holds handles only, so nothing of an
// unloaded scene is ever reached. Called by CustomisationScreen (RunTileEvent, ToySelection) and
// by the buttons it wires; never blocks the frame (an option's pictures are loaded when it is tapped).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/core/TurnRequests.h"

namespace engine {
class Resources;
class World;
}  // namespace engine
namespace Managers {
class PlayerManager;
class SoundManager;
class TileManager;
class CustomisationScreen;
class UIManager;
}  // namespace Managers

class TileEventManager : public Managers::FriendsStep {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // Resource folder of the option pictures: + property + "/" [+ toy + "/"] + category + "/" + option.
    static constexpr const char* kOptionRoot = "Sprites/UIElements/CustomizationEvents/Customization/";
    // The highlight on the preview part the selected tab changes.
    static constexpr const char* kHighlightMaterial = "Material/Handdrawn";
    // How far the selected tab sticks out of the row, in layout units.
    static constexpr float kTabOffset = 25;
    static constexpr float kFadeSeconds = 0.1f;
    // How long the newly dressed building shows on the board before the friends act and the
    // turn prompt comes over it.
    static constexpr float kShowDressedSeconds = 1.2f;
    static constexpr float kSkylineSeconds = 120;

    // Finds "TileEvents", wires the toy choice and the confirming button, starts the skyline.
    // Works with the board's world, screens (the dress-up entry and trophy room among them),
    // sound, players and board model, given at set-up.
    TileEventManager(engine::World& world, Managers::UIManager& screens, Managers::CustomisationScreen& dressUp,
                     Managers::SoundManager& sound, Managers::PlayerManager& players, Managers::TileManager& tiles);

    // Opens a property's screen (any property but the toy shop).
    void ExeTileEvent(Managers::TileNames Tile);
    // Opens the toy shop's screen for "Wrestler" or "Doll".
    void ToyEvent(const std::string& Toy);
    // Selects a category tab.
    void SwitchActiveScrollView(const std::string& Category);
    // Applies an option to the preview and to the board decoration.
    void SubjectSwitch(const std::string& Category, const std::string& SpriteName);
    // Hides every option list of the open screen.
    void TurnOffCategoryViews();
    // The confirming button: closes the screen, makes the child the owner, lets the friends act.
    void EndTileEvent();

    // The friends' step: maybe a customer visit, maybe a purchase by a friend.
    void RunAIActions() override;

    // The pictures at an option's path: one picture, or the frames of a folder in name order.
    static std::vector<std::string> PicturesAt(engine::Resources& resources, const std::string& path);

    // --- fields, in the order the game describes them ---
    std::vector<std::string> ActiveCategories;
    std::map<std::string, ObjectRef> ActiveCategoriesScrollViews;
    std::map<std::string, ObjectRef> ActiveSubjectComponents;
    std::map<Managers::TileNames, ObjectRef> TileEvents;
    ObjectRef TileEventFather;
    ObjectRef ActiveSubject;
    std::string ActiveCategory;
    Managers::TileNames ActiveEvent = Managers::TileNames::GO;
    ObjectRef MainBoardSubject;
    ObjectRef OptionPanel;
    ObjectRef ConfirmButton;
    std::string ToyPick;
    // How many purchases the friends' step has started in this game.
    int AIBuyBlitz = 0;

private:
    // Steps 6 to 12 of opening a screen, over `root` (the screen, or the chosen toy's subtree).
    void OpenCategories(engine::SceneObject* root);
    // The root the tabs are searched under: the open screen, or the chosen toy's subtree.
    engine::SceneObject* OpenRoot() const;
    // The tabs of the open screen (active buttons of its first "Buttons").
    std::vector<engine::SceneObject*> Tabs() const;
    void ShowTitle(const std::string& text, bool changeText);
    // Without its screens the purchase still completes, so the game goes on.
    void FinishWithoutScreen();

    engine::World& world_;
    Managers::UIManager& screens_;
    Managers::CustomisationScreen& dressUp_;
    Managers::SoundManager& sound_;
    Managers::PlayerManager& players_;
    Managers::TileManager& tiles_;
};
