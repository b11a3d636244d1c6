// The grown-up gate and the parents' corner behind it, through the real menu: the digit pad's
// entries, the mute switch, and every link handed to a recording opener only past the gate.
#include "tests/frontend/FrontendFixture.h"

#include "engine/anim/TweenService.h"
#include "game/frontend/AgeChecker.h"
#include "game/frontend/Links.h"

namespace {

class GateTest : public FrontendTest {
protected:
    void SetUp() override {
        // 2026-06-15: ticks are days since 0001-01-01 times 864000000000.
        clock_->Set(kJune2026);
        OpenMenu();
        ASSERT_TRUE(Click("ParentsButton"));
        ASSERT_TRUE(Shown("AgeCheck"));
        Wait(0.05f);
    }
    void Type(const std::string& digits) {
        static const char* const kNames[] = {"ZeroButton", "OneButton", "TwoButton", "ThreeButton", "FourButton",
                                             "FiveButton", "SixButton", "SevenButton", "EightButton", "NineButton"};
        for (char d : digits) ASSERT_TRUE(Click(kNames[d - '0'])) << d;
    }
    void PassGate() {
        Type("1980");
        ASSERT_TRUE(Click("OKButton"));
        Wait(0.6f);
        ASSERT_TRUE(Shown("SettingsMenu"));
    }
    static constexpr int64_t kJune2026 = 739781LL * 864000000000LL;
};

TEST_F(GateTest, TheYearOfAClockIsItsCalendarYear) {
    EXPECT_EQ(Tools::AgeChecker::YearOfTicks(kJune2026), 2026);
    EXPECT_EQ(Tools::AgeChecker::YearOfTicks(0), 1);
    EXPECT_EQ(Tools::AgeChecker::YearOfTicks(kStartTicks), 2024);
}

TEST_F(GateTest, EntriesOpenTheSettingsOnlyForAGrownUpsYear) {
    struct Case {
        const char* typed;
        const char* fieldAfterTyping;
        bool shakes;
        bool opens;
    };
    // Defaults of the build: years after 1900, more than 18 calendar years ago.
    const Case cases[] = {
        {"19801", "", false, false},   // a fifth digit clears
        {"198", "198", false, false},  // three digits: emptied without a shake
        {"2015", "2015", true, false}, // too young
        {"2008", "2008", true, false}, // exactly 18 calendar years is not more than 18
        {"1900", "1900", false, false}, // the earliest year itself is not accepted
        {"0000", "0000", false, false},
        {"1980", "1980", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(Text("InputField"), c.fieldAfterTyping);
        ASSERT_TRUE(Click("OKButton"));
        EXPECT_EQ(world_->Tweens().IsTweening(*Find("AgeCheckPanel")), c.shakes);
        if (c.opens) {
            EXPECT_EQ(Text("InputField"), c.typed) << "the year stays on screen for half a second";
            Wait(0.45f);
            EXPECT_TRUE(Shown("AgeCheck"));
            Wait(0.1f);
            EXPECT_FALSE(Shown("AgeCheck"));
            EXPECT_TRUE(Shown("SettingsMenu"));
        } else {
            EXPECT_EQ(Text("InputField"), "");
            Wait(1);
            EXPECT_FALSE(Shown("SettingsMenu"));
        }
    }
    // Back at the gate later: an empty field, and the links closed again.
    ASSERT_TRUE(Click("SettingsClose"));
    ASSERT_TRUE(Click("ParentsButton"));
    EXPECT_EQ(Text("InputField"), "");
    EXPECT_FALSE(Links::GatePassed());
}

TEST_F(GateTest, TheSettingsMuteFlipsMusicAndEffectsTogether) {
    PassGate();
    Sound().SFXMute = true;  // only the effects off before
    ASSERT_TRUE(MusicOn());
    ASSERT_TRUE(Click("Mutebutton"));
    EXPECT_FALSE(MusicOn());
    EXPECT_FALSE(Sound().SFXMute);
}

TEST_F(GateTest, EveryLinkOpensItsAddressAndOnlyPastTheGate) {
    // The settings shown without the gate (as a scene fault would) open nothing.
    Find("SettingsMenu")->SetActive(true);
    Wait(0.05f);
    for (const char* b : {"PrivacyButton", "StayInTouchButton", "COPPA"}) ASSERT_TRUE(Click(b));
    EXPECT_TRUE(opener_->opened.empty());
    Find("SettingsMenu")->SetActive(false);

    PassGate();
    for (const char* b : {"PrivacyButton", "StayInTouchButton", "COPPA"}) ASSERT_TRUE(Click(b));
    EXPECT_EQ(opener_->opened,
              (std::vector<std::string>{Links::PrivacyPolicyUrl(), Links::ContactUrl(), Links::ChildPrivacyUrl()}));
    opener_->opened.clear();

    ASSERT_TRUE(Click("MoreAppsButton"));
    ASSERT_TRUE(Shown("MoreApps"));
    Wait(0.05f);
    std::vector<std::string> expected;
    for (const Links::AppEntry& app : Links::MoreApps()) {
        SCOPED_TRACE(app.name);
        engine::SceneObject* entry = Find(app.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Text(app.name), app.name);
        EXPECT_EQ(app.install, "https://packages.debian.org/stable/" + app.package);
        const auto buttons = entry->FindComponents<engine::Button>(true);
        ASSERT_EQ(buttons.size(), 2u);
        for (engine::Button* b : buttons) b->Invoke();
        expected.push_back(app.project);
        expected.push_back(app.install);
    }
    EXPECT_GE(Links::MoreApps().size(), 5u);
    EXPECT_EQ(opener_->opened, expected);

    // Past the gate, still only the game's own https addresses.
    opener_->opened.clear();
    EXPECT_FALSE(Links::Open(*world_, "https://elsewhere.example/"));
    EXPECT_FALSE(Links::IsGameAddress("http://gcompris.net/"));
    EXPECT_TRUE(opener_->opened.empty());

    // Closing the settings closes the links.
    ASSERT_TRUE(Click("MoreAppsClose"));
    ASSERT_TRUE(Click("SettingsClose"));
    EXPECT_FALSE(Links::Open(*world_, Links::PrivacyPolicyUrl()));
    EXPECT_TRUE(opener_->opened.empty());
}

TEST_F(GateTest, ClosingTheGateWhileTheSettingsWaitToOpenKeepsThemClosed) {
    Type("1980");
    ASSERT_TRUE(Click("OKButton"));
    Wait(0.1f);
    ASSERT_TRUE(Click("AgeClose"));
    Wait(1);
    EXPECT_FALSE(Shown("AgeCheck"));
    EXPECT_FALSE(Shown("SettingsMenu")) << "the opening was cancelled with the gate";
    EXPECT_FALSE(Links::GatePassed());
    // The gate opened again takes a year as before.
    ASSERT_TRUE(Click("ParentsButton"));
    Wait(0.05f);
    PassGate();
}

TEST_F(GateTest, ALinkTappedOverAndOverOpensOnceAndNotWhileItsOpenerRuns) {
    PassGate();
    for (int tap = 0; tap < 30; ++tap) {
        ASSERT_TRUE(Click("PrivacyButton"));
        Wait(0.1f);
    }
    EXPECT_EQ(opener_->opened, std::vector<std::string>{Links::PrivacyPolicyUrl()}) << "one burst of taps, one page";
    ASSERT_TRUE(Click("StayInTouchButton"));
    EXPECT_EQ(opener_->opened.size(), 2u) << "another link is not part of the burst";
    Wait(Links::kTapBurst + 0.5f);
    opener_->stillOpening = {Links::PrivacyPolicyUrl()};
    ASSERT_TRUE(Click("PrivacyButton"));
    EXPECT_EQ(opener_->opened.size(), 2u) << "its opener still runs";
    opener_->stillOpening.clear();
    Wait(Links::kTapBurst + 0.5f);
    ASSERT_TRUE(Click("PrivacyButton"));
    EXPECT_EQ(opener_->opened.size(), 3u) << "a tap after the burst, with the opener gone, opens it again";
}

}  // namespace
