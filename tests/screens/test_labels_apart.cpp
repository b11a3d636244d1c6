// No two texts a child sees on one panel run into each other, in any of the five languages, at a
// phone's and a tablet's shape: the board screens are played through their moments (the opening
// panel, the roll panel, passing GO, the jail's three steps) and every other panel is opened as
// it is drawn, and the texts are measured with the real font as the renderer lays them out.
#include "ScreensFixture.h"

#include <sstream>

#include "engine/backend/sdl/SdlLabelBox.h"
#include "engine/backend/sdl/SdlText.h"

namespace screenstest {
namespace {

struct Shape {
    const char* language;
    engine::Vec2 screen;
};

class LabelsApart : public ScreensFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!text_.HasTextFont()) GTEST_SKIP() << "no Andika font installed";
        platform_.GetDevice().language = GetParam().language;
        platform_.GetDevice().screenSize = GetParam().screen;
        LoadBoard();
    }

    // The panel a label belongs to: the child of the screen canvas it sits under.
    static engine::SceneObject* PanelOf(engine::SceneObject* o) {
        while (o && o->Parent() && o->Parent()->Name() != "UICanvas") o = o->Parent();
        return o;
    }

    // Fails for every pair of shown texts on one panel whose drawn blocks overlap.
    void ExpectApart(const std::string& moment) {
        struct Placed {
            engine::SceneObject* panel;
            const engine::Label* label;
            engine::Rect box;
        };
        std::vector<Placed> placed;
        engine::SceneObject* canvas = Find("UICanvas");
        canvas->Walk([&](engine::SceneObject& o) {
            if (auto* l = o.GetComponent<engine::Label>(); l && l->IsActive() && !l->text.empty() && l->color.a > 0.01f)
                placed.push_back({PanelOf(&o), l, engine::LabelTextRect(text_, *l)});
            return true;
        }, true);
        constexpr float kSlack = 2;  // pixels of antialiasing two neighbours may share
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& a = placed[i];
                const Placed& b = placed[j];
                if (a.panel != b.panel) continue;
                const float w = std::min(a.box.x + a.box.width, b.box.x + b.box.width) - std::max(a.box.x, b.box.x);
                const float h = std::min(a.box.y + a.box.height, b.box.y + b.box.height) - std::max(a.box.y, b.box.y);
                EXPECT_FALSE(w > kSlack && h > kSlack)
                    << moment << ": \"" << a.label->Object().Name() << "\" (" << a.label->text << ") overlaps \""
                    << b.label->Object().Name() << "\" (" << b.label->text << ") by " << w << " x " << h << " px";
            }
    }

    engine::SdlText text_{GRANDSET_SOURCE_DIR "/assets"};
};

TEST_P(LabelsApart, NoTwoShownTextsOfAPanelOverlapAtAnyMomentOfTheBoardScreens) {
    ExpectApart("the greeting");
    ASSERT_TRUE(driver_->Click("OKButton"));
    ExpectApart("the roll request");
    ASSERT_TRUE(driver_->Click("OKButton"));
    driver_->Wait(3.5f);
    ExpectApart("the plane drop");
    Screens().GoToMainBoard();

    // The roll panel and the pass-GO panel draw one of their texts at random: a few draws.
    for (int draw = 0; draw < 6; ++draw) {
        clock_->AdvanceSeconds(1.37);
        Screens().StartPlayerTurn();
        ExpectApart("the roll panel");
        Screens().GoToMainBoard();
        Screens().ExePassGo();
        ExpectApart("passing GO");
        Screens().GoToMainBoard();
    }

    Screens().PlayerGoToJail();
    ExpectApart("going to jail");
    ASSERT_TRUE(driver_->Click("GoToJailButton"));
    ExpectApart("in jail");
    ASSERT_TRUE(driver_->Click("PayButton"));
    ExpectApart("paying to get out of jail");
    for (bool isFree : {true, false}) {
        Screens().GoToMainBoard();
        Screens().StillInJail(isFree);
        ExpectApart(isFree ? "a jailed turn, freed" : "a jailed turn, held");
    }
    Screens().GoToMainBoard();

    // Every other panel as it opens.
    std::vector<engine::SceneObject*> panels;
    for (size_t i = 0; i < Find("UICanvas")->ChildCount(); ++i) panels.push_back(Find("UICanvas")->Child(i));
    for (engine::SceneObject* panel : panels) {
        if (panel->ActiveSelf()) continue;
        panel->SetActive(true);
        ExpectApart("the panel " + panel->Name());
        panel->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveLanguages, LabelsApart,
                         ::testing::Values(Shape{"en", {1334, 750}}, Shape{"fr", {1334, 750}}, Shape{"de", {1334, 750}},
                                           Shape{"es", {1334, 750}}, Shape{"pt", {1334, 750}}, Shape{"en", {1024, 768}},
                                           Shape{"fr", {1024, 768}}, Shape{"de", {1024, 768}}, Shape{"es", {1024, 768}},
                                           Shape{"pt", {1024, 768}}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.language) + "_" +
                                    std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.screen.y));
                         });

}  // namespace
}  // namespace screenstest
