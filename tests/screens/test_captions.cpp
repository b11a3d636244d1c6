// The narrator's caption areas on the board: which area a caption takes, and how captions hide.
#include "ScreensFixture.h"

namespace screenstest {
namespace {

using Area = Managers::UIManager::CustomTextArea;

// Checks which caption area the board lights for a text and when it goes dark again. A test shows
// captions through the live UI manager, then reads the outcome back as one string from ShownArea,
// which looks the areas up through AreaObject. The board has to be loaded first, because the areas
// belong to it.
class Captions : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        driver_->Wait(0.5f);  // past the opening narration, which clears the captions
    }
    engine::SceneObject* AreaObject(const char* field) {
        Managers::UIManager& ui = Screens();
        const std::string f = field;
        if (f == "small") return ui.smallTextArea.Get();
        if (f == "medium") return ui.mediumTextArea.Get();
        if (f == "big") return ui.bigTextArea.Get();
        // Any other name lands here, so a misspelt field reads as bigDown instead of failing.
        return ui.bigDownTextArea.Get();
    }
    // The one area that is shown, by field name, or "none".
    std::string ShownArea() {
        // Names join in list order, as in "small+medium", so an unexpected second area fails a
        // comparison with a single name.
        std::string shown = "none";
        for (const char* f : {"small", "medium", "big", "bigDown"})
            if (AreaObject(f) && AreaObject(f)->Shown()) shown = shown == "none" ? f : shown + "+" + f;
        return shown;
    }
};

TEST_F(Captions, TheBoardMakesFourHiddenAreasUnderTheCanvasEachWithOneLabel) {
    engine::SceneObject* canvas = Find("UICanvas");
    for (const char* f : {"small", "medium", "big", "bigDown"}) {
        engine::SceneObject* area = AreaObject(f);
        ASSERT_TRUE(area) << f;
        EXPECT_EQ(area->Parent(), canvas) << f;
        EXPECT_FALSE(area->ActiveSelf()) << f;
        EXPECT_EQ(area->FindComponents<engine::Label>().size(), 1u) << f;
    }
}

TEST_F(Captions, TheAreaFollowsTheTypeOrForAutoTheLengthInSixteenBitUnits) {
    // "é" is two UTF-8 bytes but one 16-bit unit; the die emoji is four bytes and two units.
    const std::string e = "\xC3\xA9";
    const std::string die = "\xF0\x9F\x8E\xB2";
    struct Case { std::string text; int type; const char* area; };
    // Type 0 takes up to 62 units as small, 63 to 124 as medium and more as big. The 61 letters
    // and the die make 65 bytes but 63 units, just enough for medium.
    const Case cases[] = {
        {std::string(62, 'a'), 0, "small"},
        {std::string(63, 'a'), 0, "medium"},
        {std::string(124, 'a'), 0, "medium"},
        {std::string(125, 'a'), 0, "big"},
        {[&] { std::string s; for (int i = 0; i < 62; ++i) s += e; return s; }(), 0, "small"},
        {std::string(61, 'a') + die, 0, "medium"},  // 63 units
        {std::string(300, 'a'), 1, "small"},
        {"Hi", 2, "medium"},
        {"Hi", 3, "big"},
        {"Hi", 4, "bigDown"},
        {std::string(200, 'a'), 4, "bigDown"},
        {"Hi", 7, "big"},
    };
    for (const Case& c : cases) {
        // A caption left over from the previous row would add its name to ShownArea.
        Screens().DisableCustomText();
        Screens().ShowCustomText(c.text, 5, static_cast<Area>(c.type));
        EXPECT_EQ(ShownArea(), c.area) << "type " << c.type << ", " << c.text.size() << " bytes";
        EXPECT_EQ(LabelText(AreaObject(c.area)), c.text);
    }
}

TEST_F(Captions, TwoCaptionsOneSecondApartBothHideWhenTheFirstRunsOut) {
    Screens().ShowCustomText("Hello there!", 5);
    driver_->Wait(1);
    Screens().ShowCustomText(std::string(100, 'b'), 5);
    EXPECT_EQ(ShownArea(), "small+medium");
    driver_->Wait(3.9f);
    EXPECT_EQ(ShownArea(), "small+medium");
    // This is 5.1 seconds after the first caption but only 4.1 after the second, whose own five
    // seconds would run until 6.
    driver_->Wait(0.2f);
    EXPECT_EQ(ShownArea(), "none");
}

TEST_F(Captions, DisableHidesEveryAreaAndTheMenuHasNoAreas) {
    Screens().ShowCustomText("one", 5, Area::Small);
    Screens().ShowCustomText("two", 5, Area::BigDown);
    Screens().DisableCustomText();
    EXPECT_EQ(ShownArea(), "none");

    Screens().LoadStartInit();  // the menu's set-up forgets the board's areas
    // Counted after the set-up, so the comparison covers only the show and the disable below.
    const size_t timers = world_->Timers().Count();
    Screens().ShowCustomText("nowhere to show", 5);
    Screens().DisableCustomText();
    EXPECT_EQ(world_->Timers().Count(), timers) << "no area, no timer";
}

}  // namespace
}  // namespace screenstest
