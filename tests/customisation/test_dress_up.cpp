// The dress-up screens played on the real board scene, headless, the way a child plays them: a
// property is acquired, its screen opens, the child taps the tabs and the options and confirms;
// the decoration appears on the board and in the trophy room and the friends take their step.
#include "tests/game/BoardFixture.h"

#include <map>
#include <set>

#include "game/board/SimpleAnimator.h"
#include "game/customisation/CustomisationScreen.h"

namespace gametest {
namespace {

using Managers::TileNames;

// Gives null for a missing object, so a chain of lookups that breaks off ends in a failed
// expectation on null.
engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

// The tab labels of every screen, written out: the translation keys the screens must carry.
struct ScreenRow {
    TileNames tile;
    const char* toy;  // the toy shop's subtree, or null
    // In the order of the tabs on the screen, because the test compares the whole list.
    std::vector<std::string> labelKeys;
};

// Seventeen rows for sixteen properties: the toy shop has one row for each of its two toys.
const std::vector<ScreenRow>& Screens16() {
    static const std::vector<ScreenRow> rows = {
        {TileNames::TacoTruck, nullptr, {"GARNISH", "MEAT", "SAUCES", "TOPPING-1", "TOPPING-2"}},
        {TileNames::PizzaHouse, nullptr, {"CHEESE", "SAUCE", "TOPPINGS"}},
        {TileNames::Bakery, nullptr, {"CAKES", "ICING", "WRAPPERS"}},
        {TileNames::IceCream, nullptr, {"FLAVORS", "SYRUPS", "TOPPINGS-CAPS"}},
        {TileNames::Museum, nullptr, {"EXHIBITS", "PAINTINGS", "VASES"}},
        {TileNames::Library, nullptr, {"BUILDING-1", "BUILDING-2", "BUILDING-3", "BUILDING-4", "BUILDING-5"}},
        {TileNames::GOKarts, nullptr, {"DECALS", "KART", "SEATS", "SPOILERS", "WHEELS"}},
        {TileNames::SwimmingPool, nullptr, {"SLIDES", "TOYS"}},
        {TileNames::FerrisWheel, nullptr, {"INNER", "LOWER", "OUTER", "RIDE", "SHAPES"}},
        {TileNames::RollerCoaster, nullptr, {"CARTS", "DEALS", "SEATS", "WHEELS"}},
        {TileNames::ToyShop, "Wrestler", {"HAIR", "BEARD", "SHIRT", "ARMBAND", "BELTS", "PANTS", "SHOES"}},
        {TileNames::ToyShop, "Doll", {"HAIR", "DRESSES", "ACCESSORIES", "SHOES"}},
        {TileNames::PetShop, nullptr, {"ACCESSORY"}},
        {TileNames::Aquarium, nullptr, {"KEYCHAINS"}},
        {TileNames::TheZoo, nullptr, {"KEYCHAINS"}},
        {TileNames::ParkPlace, nullptr, {"DESIGNS", "SHIRTS", "TRIM"}},
        {TileNames::Boardwalk, nullptr, {"DECORATION", "STALLS"}},
    };
    return rows;
}

// gtest needs a different name for each row, and the toy's name keeps the two toy shop rows apart.
std::string RowName(const ::testing::TestParamInfo<ScreenRow>& info) {
    return std::string(Managers::TileName(info.param.tile)) + (info.param.toy ? info.param.toy : "");
}

// Finds the parts of a property's decoration in the three places that show it: the preview on its
// screen, the subject on the board and the trophy. The parts carry the name of their category in
// all three, so one category string leads to each of them. Most lookups pass null on, so a missing
// parent shows up as a missing part.
class DressUp : public BoardFixture {
protected:
    void SetUp() override { LoadBoard(); }

    engine::SceneObject* Find(const std::string& name) { return world_->Find(name); }
    engine::SceneObject* Under(engine::SceneObject* top, const std::string& name) { return top ? top->Find(name) : nullptr; }
    bool Shown(engine::SceneObject* o) { return o && o->Shown(); }
    // The screens hang under TileEvents, each named after its property.
    engine::SceneObject* Screen(TileNames t) { return Under(Find("TileEvents"), std::string(Managers::TileName(t))); }
    engine::SceneObject* BoardSubject(TileNames t) { return Under(Board().GameTiles.at(t).GameTile.Get(), "Subject"); }
    engine::SceneObject* Trophy(TileNames t) {
        engine::SceneObject* display = Under(Find("TrophyRoom"), "Display" + std::string(Managers::TileName(t)));
        // Child(1) is the second child. It is the third entry when the display itself is counted
        // as the first, and a display with fewer children gives null.
        return display && display->ChildCount() > 1 ? display->Child(1) : nullptr;  // third entry of the subtree
    }

    // Where the money flow leaves the child: standing on the property it has just paid for.
    void Acquire(TileNames t, const char* toy = nullptr) {
        PutChildOn(t);
        Players().ActiveTileName = t;
        // Opens the screen directly, without the purchase step, so neither the child's money nor
        // the owner is touched here.
        Managers::GameManager::Of(*world_)->myCustomisationScreen->RunTileEvent();
        driver_->Wait(0.2f);
        // The toy shop first asks which toy to dress. The answering button is named after the toy,
        // such as DollBTN. Called without a toy, the helper stops at that question.
        if (toy) {
            ASSERT_TRUE(Shown(Find("PreSelect")));
            ASSERT_TRUE(driver_->Click(std::string(toy) + "BTN"));
            driver_->Frame();
        }
    }
    // The subtree that holds tabs, lists and preview: the toy's own for the toy shop, otherwise
    // the whole screen.
    engine::SceneObject* Root(TileNames t, const char* toy) { return toy ? Under(Screen(t), toy) : Screen(t); }
    // In the order of the children, which the label test relies on. A screen without a row of
    // buttons gives an empty list.
    std::vector<engine::SceneObject*> Tabs(engine::SceneObject* root) {
        std::vector<engine::SceneObject*> out;
        if (engine::SceneObject* row = Under(root, "Buttons"))
            for (auto& child : row->Children()) out.push_back(child.get());
        return out;
    }
    // Only children that can be tapped count as options, and other children of the list are passed
    // over. The list must not be null.
    std::vector<std::string> Options(engine::SceneObject* list) {
        std::vector<std::string> out;
        for (auto& child : list->Children())
            if (child->GetComponent<engine::Button>()) out.push_back(child->Name());
        return out;
    }
    // The list and the preview part share the category's name. Only the preview part carries an
    // image, so an object with one is skipped.
    engine::SceneObject* List(engine::SceneObject* root, const std::string& category) {
        engine::SceneObject* found = nullptr;
        root->Walk([&](engine::SceneObject& o) {
            if (o.Name() == category && !o.GetComponent<engine::Image>()) found = &o;
            return found == nullptr;
        });
        return found;
    }
    // Looks below Subject, which keeps it away from the list of the same name.
    engine::Image* Preview(engine::SceneObject* root, const std::string& category) {
        return ImageOf(Under(Under(root, "Subject"), category));
    }
    // Joins property, toy, category and option with slashes below the common root. HotSauce, for
    // example, ends in Sauces/HotSauce, and a toy shop path has the toy between property and
    // category. PicturesAt turns such a path into one picture or the frames of an animation.
    static std::string OptionPath(TileNames t, const char* toy, const std::string& category, const std::string& option) {
        return std::string(TileEventManager::kOptionRoot) + std::string(Managers::TileName(t)) + "/" +
               (toy ? std::string(toy) + "/" : "") + category + "/" + option;
    }
};

class EverySixteenScreens : public DressUp, public ::testing::WithParamInterface<ScreenRow> {};

// Checks how the scene is built without opening a screen, so it works on objects that are still
// hidden.
TEST_P(EverySixteenScreens, HoldTheirTabsListsPreviewBoardDecorationAndTrophy) {
    const ScreenRow& row = GetParam();
    engine::SceneObject* screen = Screen(row.tile);
    ASSERT_NE(screen, nullptr);
    engine::SceneObject* root = Root(row.tile, row.toy);
    ASSERT_NE(root, nullptr);
    engine::SceneObject* boardSubject = BoardSubject(row.tile);
    ASSERT_NE(boardSubject, nullptr);
    if (row.toy) boardSubject = Under(boardSubject, row.toy);
    engine::SceneObject* trophy = Trophy(row.tile);
    ASSERT_NE(trophy, nullptr);
    // Asked before the trophy is narrowed to one toy, because the object hidden at the start is
    // the one that holds both.
    EXPECT_FALSE(trophy->ActiveSelf()) << "a trophy stays hidden until its property is decorated";
    if (row.toy) trophy = Under(trophy, row.toy);

    std::vector<std::string> keys;
    for (engine::SceneObject* tab : Tabs(root)) {
        ASSERT_NE(tab->GetComponent<engine::Button>(), nullptr) << tab->Name();
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix. The category is the rest of the name: BTNSauces gives Sauces.
        ASSERT_EQ(tab->Name().rfind("BTN", 0), 0u) << tab->Name();
        auto* text = tab->FindComponent<Localization>();
        // A tab without a label adds a marker text, so the comparison below fails and shows which
        // tab it was.
        keys.push_back(text ? text->id : "<no label>");
        const std::string category = tab->Name().substr(3);
        engine::SceneObject* list = List(root, category);
        ASSERT_NE(list, nullptr) << category;
        const std::vector<std::string> options = Options(list);
        EXPECT_GE(options.size(), 4u) << category;
        for (const std::string& option : options)
            EXPECT_FALSE(TileEventManager::PicturesAt(world_->GetResources(), OptionPath(row.tile, row.toy, category, option)).empty())
                << OptionPath(row.tile, row.toy, category, option);
        EXPECT_NE(Preview(root, category), nullptr) << "preview part " << category;
        EXPECT_NE(ImageOf(Under(boardSubject, category)), nullptr) << "board part " << category;
        EXPECT_NE(ImageOf(Under(trophy, category)), nullptr) << "trophy part " << category;
    }
    // Comparing the whole list catches a missing tab, an extra one and a changed order as well as
    // a wrong key.
    EXPECT_EQ(keys, row.labelKeys);

    // Every picture the screen, the decoration and the trophy show exists (icons and bases too).
    for (engine::SceneObject* top : {root, boardSubject, trophy})
        for (engine::Image* image : top->FindComponents<engine::Image>()) {
            // An image without a picture has no file to look for.
            if (image->sprite.empty()) continue;
            EXPECT_TRUE(resources_->Exists(image->sprite, engine::Resources::PictureExtensions())) << image->sprite;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, EverySixteenScreens, ::testing::ValuesIn(Screens16()), RowName);

// Every tab shows its own list, every option changes its preview part and the same board part,
// and confirming makes the child the owner, reveals the trophy with the preview's pictures and
// runs the friends' step.
class PlayEveryScreen : public DressUp, public ::testing::WithParamInterface<ScreenRow> {};

// Plays one screen from its opening to the friends' step. It taps every option of every tab and
// remembers the picture each category ends on, then compares the trophy with those pictures after
// confirming.
TEST_P(PlayEveryScreen, FromPurchaseToTrophy) {
    const ScreenRow& row = GetParam();
    Acquire(row.tile, row.toy);
    engine::SceneObject* root = Root(row.tile, row.toy);
    ASSERT_TRUE(Shown(root));
    EXPECT_TRUE(Shown(Find("Dimming")));
    EXPECT_FALSE(Shown(Find("BoardViewButton")));
    EXPECT_EQ(Find("BuildingNameText")->GetComponent<engine::Label>()->text, Board().NiceNames.at(row.tile));
    // The title is opaque once there is something to dress, while the toy shop's question keeps it
    // transparent.
    EXPECT_FLOAT_EQ(Find("BuildingNameText")->GetComponent<engine::Label>()->Alpha(), 1);
    engine::SceneObject* boardSubject = BoardSubject(row.tile);
    if (row.toy) boardSubject = Under(boardSubject, row.toy);

    // Maps each category to the picture its preview shows last, which comes from the last option
    // in its list.
    std::map<std::string, std::string> chosen;
    const std::vector<engine::SceneObject*> tabs = Tabs(root);
    // From the last tab back, so every tab is switched to at least once.
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
        const std::string category = (*tab)->Name().substr(3);
        ASSERT_TRUE(driver_->Click((*tab)->Name())) << category;
        driver_->Frame();
        // Exactly one list may show at a time, the one that belongs to the tab just tapped.
        for (engine::SceneObject* other : tabs)
            EXPECT_EQ(Shown(List(root, other->Name().substr(3))), other == *tab) << "list " << other->Name() << " with " << category;
        for (const std::string& option : Options(List(root, category))) {
            ASSERT_TRUE(driver_->Click(option)) << category << "/" << option;
            driver_->Wait(1.5f);  // past any little animation
            const std::vector<std::string> frames = TileEventManager::PicturesAt(world_->GetResources(), OptionPath(row.tile, row.toy, category, option));
            ASSERT_FALSE(frames.empty());
            // An animated option comes to rest on its last frame. For an option with one picture
            // the last is also the first, so the same check serves both.
            EXPECT_EQ(Preview(root, category)->sprite, frames.back()) << option;
            EXPECT_EQ(ImageOf(Under(boardSubject, category))->sprite, frames.back()) << option;
        }
        chosen[category] = Preview(root, category)->sprite;
    }

    // Read before confirming, since the count is expected to go up by one and not to reach a fixed
    // number.
    const int blitz = Events().AIBuyBlitz;
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    driver_->Frame();
    EXPECT_FALSE(Shown(Find("TileEvents")));
    EXPECT_EQ(Board().GameTiles.at(row.tile).Owner, PlayerNames::PlayerOne);
    EXPECT_TRUE(Board().GameTiles.at(row.tile).HasOwnerIcon());
    EXPECT_TRUE(Shown(boardSubject));
    engine::SceneObject* trophy = Trophy(row.tile);
    // Asks for the trophy's own switch and not whether it is visible, because the trophy room need
    // not be open here.
    ASSERT_TRUE(trophy->ActiveSelf());
    if (row.toy) {
        // The toy has a switch of its own inside the trophy, and both have to be on.
        trophy = Under(trophy, row.toy);
        ASSERT_TRUE(trophy->ActiveSelf());
    }
    // The trophy is compared with the remembered previews, so a category that was not copied over
    // shows up by name.
    for (const auto& [category, sprite] : chosen) EXPECT_EQ(ImageOf(Under(trophy, category))->sprite, sprite) << category;
    // The dressed building shows on the board a moment, with no prompt over it yet.
    EXPECT_FALSE(Logged("UI.ToggleIgnition"));
    EXPECT_FALSE(Shown(Find("TurnIgnition")));
    // The wait comes on top of the frame played after the click, so it reaches past the end of the
    // pause.
    driver_->Wait(TileEventManager::kShowDressedSeconds);
    EXPECT_EQ(Events().AIBuyBlitz, blitz + 1) << "the friends' step runs (its first purchases always happen)";
    EXPECT_TRUE(Logged("UI.ToggleIgnition"));
    EXPECT_FALSE(Players().freeProperty);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayEveryScreen, ::testing::ValuesIn(Screens16()), RowName);

// Covers the tabs from opening to closing: the selected one is shifted sideways and wears its
// look, a second tap on it must not shift it again, and closing puts everything back.
TEST_F(DressUp, TappingTheSelectedTabLeavesTheTabsInPlaceAndShowsItsListAgain) {
    Acquire(TileNames::TacoTruck);
    engine::SceneObject* root = Screen(TileNames::TacoTruck);
    std::vector<float> before;
    for (engine::SceneObject* tab : Tabs(root)) before.push_back(tab->LocalPosition().x);
    // The first tab is selected as the screen opens. The second is not, so its x serves as the
    // resting place for all the checks below.
    EXPECT_FLOAT_EQ(before[0], before[1] + TileEventManager::kTabOffset) << "the selected tab sticks out";
    // The selected tab also wears its drawn selected look, and only that one.
    auto wearingTheLook = [&] {
        std::vector<std::string> names;
        for (engine::SceneObject* tab : Tabs(root))
            if (engine::SceneObject* look = tab->Find("Selected"); look && look->ActiveSelf()) names.push_back(tab->Name());
        return names;
    };
    EXPECT_EQ(wearingTheLook(), std::vector<std::string>{Tabs(root)[0]->Name()});
    ASSERT_TRUE(driver_->Click("BTNGarnish"));
    driver_->Frame();
    std::vector<float> after;
    for (engine::SceneObject* tab : Tabs(root)) after.push_back(tab->LocalPosition().x);
    // Compared exactly: an offset added a second time would move the first tab further out.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Shown(List(root, "Garnish")));
    EXPECT_FALSE(Shown(List(root, "Meat")));

    ASSERT_TRUE(driver_->Click("BTNSauces"));
    // The look has moved and not been added, so the list holds one name and no longer the first
    // tab's.
    EXPECT_EQ(wearingTheLook(), std::vector<std::string>{"BTNSauces"});
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    EXPECT_TRUE(wearingTheLook().empty());
    std::vector<float> closed;
    for (engine::SceneObject* tab : Tabs(root)) closed.push_back(tab->LocalPosition().x);
    // The first tab was shifted at the opening, so it has to come back after losing the selection.
    EXPECT_FLOAT_EQ(closed[0], before[1]) << "every tab is back in the row once the screen closes";
    // Index 2 is BTNSauces, which was still selected at the moment of confirming.
    EXPECT_FLOAT_EQ(closed[2], before[1]);
}

TEST_F(DressUp, TheFirstCategorysPartIsHighlightedUntilTheFirstTabSwitch) {
    Acquire(TileNames::PizzaHouse);
    engine::SceneObject* root = Screen(TileNames::PizzaHouse);
    // The highlight is a material on the preview part of the first category. The other parts start
    // without one.
    EXPECT_EQ(Preview(root, "Cheese")->material, TileEventManager::kHighlightMaterial);
    EXPECT_TRUE(Preview(root, "Sauce")->material.empty());
    ASSERT_TRUE(driver_->Click("BTNSauce"));
    // Going back to the first tab must not bring the highlight back, so the loop below includes
    // the Cheese part too.
    ASSERT_TRUE(driver_->Click("BTNCheese"));
    for (engine::Image* image : Under(root, "Subject")->FindComponents<engine::Image>())
        EXPECT_TRUE(image->material.empty()) << image->Object().Name();
}

TEST_F(DressUp, AnAnimatedOptionPlaysOnceOnThePreviewWhileTheBoardShowsItsLastPictureAtOnce) {
    Acquire(TileNames::TacoTruck);
    engine::SceneObject* root = Screen(TileNames::TacoTruck);
    const auto frames = TileEventManager::PicturesAt(world_->GetResources(), OptionPath(TileNames::TacoTruck, nullptr, "Sauces", "HotSauce"));
    // With more than two frames there is at least one between the first and the last, so playing
    // can be told from jumping to the end.
    ASSERT_GT(frames.size(), 2u);
    ASSERT_TRUE(driver_->Click("BTNSauces"));
    ASSERT_TRUE(driver_->Click("HotSauce"));
    engine::Image* board = ImageOf(Under(BoardSubject(TileNames::TacoTruck), "Sauces"));
    // No frame has been played since the tap. The preview stands on the first picture, while the
    // board already has the last.
    EXPECT_EQ(Preview(root, "Sauces")->sprite, frames.front());
    EXPECT_EQ(board->sprite, frames.back());
    // A set keeps each picture once, however many game frames it stays up. Its size equals the
    // number of pictures only if none was skipped.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        driver_->Frame();
        seen.insert(Preview(root, "Sauces")->sprite);
    }
    EXPECT_EQ(seen.size(), frames.size()) << "every frame is shown";
    EXPECT_EQ(Preview(root, "Sauces")->sprite, frames.back());
    // The animator is gone once it has finished, so nothing is left on the part that could write
    // over a later choice.
    EXPECT_EQ(Under(root, "Subject")->Find("Sauces")->GetComponent<Tools::SimpleAnimator>(), nullptr);

    // Another option of the same category, tapped while the animation runs, stops it.
    ASSERT_TRUE(driver_->Click("HotSauce"));
    // Short enough to leave the animation in the middle.
    driver_->Wait(0.15f);
    ASSERT_TRUE(driver_->Click("Salsa"));
    // Two seconds give a leftover animation ample time to put a HotSauce picture back over Salsa.
    driver_->Wait(2);
    const auto salsa = TileEventManager::PicturesAt(world_->GetResources(), OptionPath(TileNames::TacoTruck, nullptr, "Sauces", "Salsa"));
    EXPECT_EQ(Preview(root, "Sauces")->sprite, salsa.front());
    // The board shows an option's last picture and is compared with the first here, which holds
    // because the two are the same for Salsa.
    EXPECT_EQ(board->sprite, salsa.front());
}

TEST_F(DressUp, TheToyShopAsksFirstWithATransparentTitle) {
    // No toy is given, so the screen is left standing at the question.
    Acquire(TileNames::ToyShop);
    EXPECT_TRUE(Shown(Find("PreSelect")));
    // As long as no toy is picked there is nothing to choose from or confirm, so the options, the
    // confirm button and both toys stay hidden.
    EXPECT_FALSE(Shown(Find("MainOptionPanel")));
    EXPECT_FALSE(Shown(Find("Confirm")));
    EXPECT_FALSE(Shown(Under(Screen(TileNames::ToyShop), "Wrestler")));
    EXPECT_FALSE(Shown(Under(Screen(TileNames::ToyShop), "Doll")));
    EXPECT_FLOAT_EQ(Find("BuildingNameText")->GetComponent<engine::Label>()->Alpha(), 0);
    ASSERT_TRUE(driver_->Click("DollBTN"));
    driver_->Frame();
    EXPECT_FALSE(Shown(Find("PreSelect")));
    EXPECT_TRUE(Shown(Under(Screen(TileNames::ToyShop), "Doll")));
    EXPECT_FALSE(Shown(Under(Screen(TileNames::ToyShop), "Wrestler")));
    EXPECT_TRUE(Shown(Find("Confirm")));
    // The pick is kept by name, the same name the toy's subtree has.
    EXPECT_EQ(Events().ToyPick, "Doll");
}

TEST_F(DressUp, AFreeToyShopLeavesTheNextPaymentCountedNormally) {
    Players().freeProperty = true;  // a colour card gave it away
    Acquire(TileNames::ToyShop, "Wrestler");
    // The flag is used up before the child confirms. Left standing, it would make the next
    // property free as well.
    EXPECT_FALSE(Players().freeProperty);
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    driver_->Wait(0.5f);
    // With no money left, the next unowned property cannot be taken for nothing.
    Screens().GoToMainBoard();
    // With $0 the landing can end well only if the property is free, so a flag still set would
    // show as a missing loss.
    Players().Money.Set(PlayerNames::PlayerOne, 0);
    // Emptied so that the loss found below can come only from this landing.
    CallLog().clear();
    PutChildOn(TileNames::PetShop);
    // Goes through the game's own landing, unlike Acquire, because the payment decision is what is
    // tested here.
    Players().FinishMovement();
    EXPECT_TRUE(Logged("UI.MoneyLoss PlayerOne"));
}

TEST_F(DressUp, TheCopiesOfASpaceAtTheStripsEndsShowItsDecorationToo) {
    Acquire(TileNames::TacoTruck);
    ASSERT_TRUE(driver_->Click("BTNMeat"));
    ASSERT_TRUE(driver_->Click("Fish"));
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    driver_->Frame();
    // The copy is an object of its own with its own Subject, so it has to be dressed in addition
    // to the space itself.
    engine::SceneObject* copy = Under(Find("TacoTruckRepeat"), "Subject");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Shown(copy));
    // Fish has a single picture, so its sprite is the option's path itself.
    EXPECT_EQ(ImageOf(Under(copy, "Meat"))->sprite, OptionPath(TileNames::TacoTruck, nullptr, "Meat", "Fish"));
}

TEST_F(DressUp, TheTrophyRoomOpensFromItsButtonAndShowsEveryDecoratedProperty) {
    // Two properties, so that a room showing only the latest one would fail.
    for (TileNames t : {TileNames::Bakery, TileNames::Aquarium}) {
        Acquire(t);
        ASSERT_TRUE(driver_->Click("ConfirmTap"));
        driver_->Wait(0.5f);
        Screens().GoToMainBoard();
    }
    // The board view hides the heads-up layer and shows the trophy button.
    Find("Everything")->SetActive(false);
    // Set by hand in place of the step to the board view, so the test depends only on the button
    // itself.
    Find("TrophyButton")->SetActive(true);
    ASSERT_TRUE(driver_->Click("TrophyRoomButton"));
    EXPECT_TRUE(Shown(Find("TrophyRoom")));
    EXPECT_FALSE(Shown(Find("TrophyButton")));
    EXPECT_TRUE(Shown(Trophy(TileNames::Bakery)));
    EXPECT_TRUE(Shown(Trophy(TileNames::Aquarium)));
    // Museum was never decorated, so the open room must still leave its trophy hidden.
    EXPECT_FALSE(Shown(Trophy(TileNames::Museum)));
    ASSERT_TRUE(driver_->Click("TrophyCloseButton"));
    EXPECT_FALSE(Shown(Find("TrophyRoom")));
    // Closing the room gives the button back, so the child can open it again.
    EXPECT_TRUE(Shown(Find("TrophyButton")));
}

}  // namespace
}  // namespace gametest
