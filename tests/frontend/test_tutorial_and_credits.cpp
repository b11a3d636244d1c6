// The narrated tutorial and the credits, opened from the real menu.
#include "tests/frontend/FrontendFixture.h"

#include "game/frontend/Tutorial.h"

namespace {

// Walks the narrated tutorial page by page and checks that page, pose, spoken message and label
// text stay in step, then checks the scrolling and the wording of the credits. Setup opens the
// tutorial from the menu and keeps its component in tutorial_, which the page helper reads.
// ShownPage and Pose turn the visible state into short strings, so one comparison catches a wrong,
// missing or surplus page or figure.
class TutorialTest : public FrontendTest {
protected:
    void SetUp() override {
        OpenMenu();
        ASSERT_TRUE(Click("TutorialOpen"));
        Wait(0.05f);
        tutorial_ = Find("Tutorial")->GetComponent<Tutorial>();
        ASSERT_NE(tutorial_, nullptr);
    }
    // Joins the names of all active pages with commas. Two pages left on give
    // "Page1Hello_A,Page2Characters_B", which matches no single expected name.
    std::string ShownPage() {
        std::string shown;
        for (auto& page : tutorial_->TutorialScreens)
            if (page->ActiveSelf()) shown += (shown.empty() ? "" : ",") + page->Name();
        return shown;
    }
    // Gives "A", "B", "AB" when both figures show, or "" when neither does.
    std::string Pose() { return std::string(Shown("MManA") ? "A" : "") + (Shown("MManB") ? "B" : ""); }
    Tutorial* tutorial_ = nullptr;
};

TEST_F(TutorialTest, EachTapTurnsThePageWithItsPoseAndMessageAndTheLastOneEnds) {
    struct Page {
        const char* name;
        const char* pose;
    };
    const Page pages[] = {{"Page1Hello_A", "A"}, {"Page2Characters_B", "B"}, {"Page3Roll_A", "A"},
                          {"Page4Buy_B", "B"},   {"Page5PassGo_A", "A"},     {"Page6Chance_B", "B"},
                          {"Page7Jail_A", "A"},  {"Page8Win_B", "B"}};
    // Checked first, since the loop taps once per page and the eighth tap has to be the closing
    // one.
    ASSERT_EQ(tutorial_->ScreenCount, 8);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(pages[n].name);
        EXPECT_EQ(ShownPage(), pages[n].name);
        EXPECT_EQ(Pose(), pages[n].pose);
        // Played empties the list on each pass, so a message must have started since the previous
        // page's check.
        EXPECT_TRUE(Has(Played(), Audio::TutorialClipPath(n + 1)));  // page n says message n + 1
        EXPECT_EQ(Text(pages[n].name), Localization::ResolveStringValue(Audio::TutorialPageKey(n + 1)));
        ASSERT_TRUE(Click("NextButton"));
    }
    EXPECT_FALSE(Shown("TutorialCanvas"));
    EXPECT_EQ(Pose(), "");
    EXPECT_EQ(tutorial_->TutorialPosition, 0);
    EXPECT_EQ(ShownPage(), "Page1Hello_A");

    // Opened again, it starts over on the first page and the first message.
    ASSERT_TRUE(Click("TutorialOpen"));
    EXPECT_EQ(ShownPage(), "Page1Hello_A");
    EXPECT_EQ(Pose(), "A");
    // The first page's message was already consumed in the loop's first pass, so finding it here
    // means it was started anew.
    EXPECT_TRUE(Has(Played(), Audio::TutorialClipPath(1)));
}

TEST_F(TutorialTest, BackOnTheSecondPageClosesAndSilencesIt) {
    ASSERT_TRUE(Click("NextButton"));
    ASSERT_EQ(ShownPage(), "Page2Characters_B");
    // Read after the page turn, so that only stops from the Back tap onwards count.
    const int stops = audio_->stopCount;
    ASSERT_TRUE(Click("BackButton"));
    EXPECT_FALSE(Shown("TutorialCanvas"));
    EXPECT_EQ(Pose(), "");
    EXPECT_EQ(ShownPage(), "Page1Hello_A");
    EXPECT_EQ(tutorial_->TutorialPosition, 0);
    EXPECT_GT(audio_->stopCount, stops);
}

class CreditsTest : public FrontendTest {};

TEST_F(CreditsTest, TheCreditsScrollDownInThirtySecondsAndStartAgainFromTheTopOnEachOpening) {
    OpenMenu();
    ASSERT_TRUE(Click("CreditsButton"));
    auto* view = Find("CreditsScroll")->GetComponent<engine::ScrollView>();
    // Position 1 is the top and 0 the bottom, so 15 of the 30 seconds should give 0.5. Closing
    // halfway makes the reopening check meaningful: a scroll that merely resumed would still stand
    // near 0.5.
    EXPECT_NEAR(view->NormalizedPosition().y, 1, 0.01f);
    Wait(15);
    EXPECT_NEAR(view->NormalizedPosition().y, 0.5f, 0.02f);  // linear
    ASSERT_TRUE(Click("CreditsClose"));
    ASSERT_TRUE(Click("CreditsButton"));
    EXPECT_NEAR(view->NormalizedPosition().y, 1, 0.01f);
    Wait(30.1f);
    EXPECT_NEAR(view->NormalizedPosition().y, 0, 0.01f);
}

TEST_F(CreditsTest, TheCreditsNameEveryThirdPartyPartWithItsLicence) {
    OpenMenu();
    std::string all;
    Find("Credits")->Walk([&](engine::SceneObject& o) {
        // The newline keeps neighbouring labels apart, so a name cannot be matched across the end
        // of one and the start of the next.
        if (auto* l = o.GetComponent<engine::Label>()) all += l->text + "\n";
        return true;
    });
    for (const char* part : {"Andika", "eSpeak NG", "SDL2", "nlohmann/json", "libtheora",
                             "SIL Open Font License", "GNU General Public License", "zlib License", "MIT License"})
        EXPECT_NE(all.find(part), std::string::npos) << part;
}

}  // namespace
