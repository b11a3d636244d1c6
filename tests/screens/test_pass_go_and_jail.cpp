// The pass-GO panel and the jail panels, driven as the turn engine and the child drive them.
#include "ScreensFixture.h"

#include <functional>

#include <set>

namespace screenstest {
namespace {

// Each test begins on the loaded board with the main board up, one frame run and the log of heard
// lines emptied, so an exact comparison against Heard() sees only what the test itself set off.
class PassGoAndJail : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
        Heard().clear();
    }
    // Local height of the bars: 40 when they rest in front of the child, 465 when they are fully
    // lifted.
    float BarsY() { return Find("Bars")->LocalPosition().y; }
};

TEST_F(PassGoAndJail, ThePassGoTextAndItsNarrationAlwaysBelongToTheSameVariation) {
    const char* const texts[] = {"You passed GO! What a fun trip! You collected $2! Ready to go around again?",
                                 "You passed GO!", "Collect $2 as you pass GO!"};
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // The panel draws from the generator as it stands, without reseeding it.
        platform_.GetRandom().Seed(seed);
        // A second generator with the same seed predicts the panel's draw. This holds only while
        // ExePassGo's choice is the first draw after seeding and uses the same range, 1 to 3 with
        // both ends included. A prediction of 2 must then give texts[1] and the line "PassGo 2".
        engine::Random expected(seed);
        const int variation = expected.Range(1, 3);
        seen.insert(variation);
        Heard().clear();
        Screens().ExePassGo();
        EXPECT_TRUE(Shown("Dimming"));
        EXPECT_TRUE(Shown("PassGo"));
        EXPECT_EQ(LabelText(Find("PassGoPrompt")), texts[variation - 1]) << seed;
        EXPECT_EQ(Heard(), std::vector<std::string>{"PassGo " + std::to_string(variation)}) << seed;
        EXPECT_EQ(Payments().PaymentOwed, 2);
        EXPECT_EQ(Payments().AmountPaid, 0);
        Screens().GoToMainBoard();
    }
    // Without this the loop could pass while some variation never came up in the thirty seeds.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PassGoAndJail, GoingToJailDropsTheBarsAndTheDoorShutsASecondLater) {
    Screens().PlayerGoToJail();
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("GoToJailUI"));
    EXPECT_TRUE(Shown("JailBars"));
    EXPECT_TRUE(WasHeard("Event GotoJail_Event"));
    // The two waits bracket the one-second mark: at 0.95 s the door is silent and the bars are
    // still above 40, at 1.05 s it has sounded. By 1.75 s the bars are at rest.
    driver_->Wait(0.95f);
    EXPECT_FALSE(WasHeard("SFX JailDoor"));
    EXPECT_GT(BarsY(), 40);
    driver_->Wait(0.1f);
    EXPECT_TRUE(WasHeard("SFX JailDoor"));
    driver_->Wait(0.7f);
    EXPECT_FLOAT_EQ(BarsY(), 40);
}

TEST_F(PassGoAndJail, TheChildPaysTwoDollarsToGetOutAndTheFreedButtonLiftsTheBars) {
    Screens().PlayerGoToJail();
    driver_->Wait(2);
    Heard().clear();
    ASSERT_TRUE(driver_->Click("GoToJailButton"));
    EXPECT_FALSE(Shown("GoToJailUI"));
    EXPECT_TRUE(Shown("InJail"));
    EXPECT_TRUE(Shown("Intro"));
    EXPECT_TRUE(Shown("InJailPrompt"));
    EXPECT_FALSE(Shown("FreedPrompt"));
    EXPECT_FALSE(Shown("Payment"));
    EXPECT_FALSE(Shown("Freed"));
    EXPECT_EQ(Heard(), std::vector<std::string>{"Jail A"});

    // Two is the smallest amount that keeps the child in the game. It is set after the panel is
    // open, so the check has to happen when the pay button is clicked.
    Players().Money.Set(Managers::PlayerNames::PlayerOne, 2);
    ASSERT_TRUE(driver_->Click("PayButton"));
    EXPECT_FALSE(Shown("Intro"));
    EXPECT_TRUE(Shown("Payment"));
    EXPECT_EQ(Payments().PaymentOwed, 2);
    EXPECT_EQ(Payments().AmountPaid, 0);
    EXPECT_FALSE(Screens().Endings().isEndGame);

    // The bank counting ends the payment on the freed state.
    Find("Payment")->SetActive(false);
    Find("FreedPrompt")->SetActive(true);
    Find("Freed")->SetActive(true);
    ASSERT_TRUE(driver_->Click("FreedButton"));
    EXPECT_FALSE(Shown("InJail"));
    EXPECT_FALSE(Shown("Dimming"));
    EXPECT_TRUE(Shown("TurnIgnition"));
    EXPECT_TRUE(Shown("JailBars")) << "the bars are still going up";
    // The bars outlive the panel: they are still visible right after the click and switch
    // themselves off once the lift is over.
    driver_->Wait(0.35f);
    EXPECT_FALSE(ActiveSelf("JailBars"));
    EXPECT_FLOAT_EQ(BarsY(), 465);

    // The next visit starts on the held prompt again.
    Screens().PlayerGoToJail();
    driver_->Click("GoToJailButton");
    EXPECT_TRUE(Shown("InJailPrompt"));
    EXPECT_FALSE(Shown("FreedPrompt"));
}

TEST_F(PassGoAndJail, AChildWithLessThanTwoDollarsInJailLosesTheGame) {
    Screens().PlayerGoToJail();
    driver_->Click("GoToJailButton");
    Players().Money.Set(Managers::PlayerNames::PlayerOne, 1);
    ASSERT_TRUE(driver_->Click("PayButton"));
    EXPECT_FALSE(Shown("InJail"));
    EXPECT_TRUE(Screens().Endings().isEndGame);
}

TEST_F(PassGoAndJail, AJailedTurnOpensThePanelHeldOrFreed) {
    // Both cases run on one board, so going back to the main board must clear what the held case
    // left open before the freed one starts.
    for (bool isFree : {false, true}) {
        Screens().GoToMainBoard();
        Heard().clear();
        Screens().StillInJail(isFree);
        EXPECT_TRUE(Shown("Dimming"));
        EXPECT_TRUE(Shown("InJail"));
        EXPECT_EQ(Shown("InJailPrompt"), !isFree);
        EXPECT_EQ(Shown("Freed"), isFree) << "the freed button, or the pay request";
        EXPECT_EQ(Shown("Intro"), !isFree);
        driver_->Wait(0.35f);  // a freed child's bars go up first
        EXPECT_EQ(Shown("FreedPrompt"), isFree);
        EXPECT_TRUE(WasHeard(isFree ? "Jail B" : "Jail A"));
    }
}

TEST_F(PassGoAndJail, FreedIsShownAndSaidOnlyOnceTheBarsAreUp) {
    // One way out of jail: a name for the failure trace and the action that sets the child free.
    struct Case { const char* how; std::function<void()> free; };
    const std::vector<Case> cases = {
        {"the freeing throw", [&] { Players().ExecuteTurn(3); }},
        {"the paid fee", [&] {
             // ASSERT_TRUE returns from the enclosing function, so it needs a lambda that returns
             // void. Two single bills are dragged because the fee is 2.
             driver_->Click("GoToJailButton");
             ASSERT_TRUE(driver_->Click("PayButton"));
             driver_->Wait(2);
             for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver_->DragTo("OneMoney(Clone)", "Bank", 0.2f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Screens().GoToMainBoard();
        Players().Child().InJail = true;
        Players().Child().JailTurns = 1;
        Screens().PlayerGoToJail();
        driver_->Wait(2);
        // The bars must really be down first, or the later check that they are up would prove
        // nothing.
        ASSERT_FLOAT_EQ(BarsY(), 40) << "the bars are down";
        Heard().clear();
        c.free();
        bool said = false;
        // The frame limit ends the loop if the prompt never appears; the checks after it then
        // fail.
        for (int i = 0; i < 400 && !Shown("FreedPrompt"); ++i) {
            driver_->Frame();
            // Once the line has been heard this stays true, so whichever comes first, voice or
            // prompt, starts the check on the bars, and it is repeated each frame until the prompt
            // shows.
            said = said || WasHeard("Jail B");
            if (Shown("FreedPrompt") || said) {
                EXPECT_TRUE(!ActiveSelf("JailBars") || BarsY() >= 465) << BarsY();
            }
        }
        EXPECT_TRUE(Shown("FreedPrompt"));
        EXPECT_TRUE(WasHeard("Jail B"));
        EXPECT_FALSE(ActiveSelf("JailBars"));
    }
}

}  // namespace
}  // namespace screenstest
