// The automatic player's own machinery: the same seed playing the same game, a replay playing
// it again, a soft-lock and a stall on small scenes, a wrong amount ending a game, malformed
// replays. Whole games through the real screens, with their endings, are in tests/scenario.
#include <fstream>
#include <sstream>

#include "AutoplayFixture.h"
#include "game/core/PlayerManager.h"
#include "game/money/PaymentScreen.h"
#include "game/screens/UIManager.h"
#include "tests/support/EndlessInput.h"

namespace {

using Autoplay::Outcome;

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// A panel whose one button closes it: after the tap nothing is left to tap.
constexpr const char* kClosingPanel = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"size": [400, 300]}, "components": [{"type": "Image"}], "children": [
        {"name": "CloseButton", "rect": {"size": [120, 80]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ActiveToggle", "target": "Panel"}]}]}]}]})";
// A button that only switches a light: always there to tap, never moving a game on.
constexpr const char* kLightSwitch = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Light", "rect": {"size": [100, 100], "pos": [300, 0]}, "components": [{"type": "Image"}]},
    {"name": "Switch", "rect": {"size": [120, 80]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ActiveToggle", "target": "Light"}]}]}]})";

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGameAndItsReplayPlaysItAgain) {
    // A short game from the board: seed 11 runs out of money in ten turns.
    Autoplay::GameSettings s;
    s.seed = 11;
    s.scene = "Main";
    const Autoplay::GameReport first = Play(s);
    const Autoplay::GameReport second = Play(s);
    EXPECT_EQ(first.lastEvents, second.lastEvents);
    EXPECT_EQ(first.trace, second.trace) << "every event of the game, not only the last ones, came again";
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.OutcomeWords(), second.OutcomeWords());

    std::stringstream file;
    first.replay.Write(file);
    std::string error;
    const auto replay = Autoplay::Replay::Read(file, "game.replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->outcome, first.OutcomeWords());
    const Autoplay::GameReport again = Autoplay::PlayGame(platform_, *resources_, {}, &*replay);
    EXPECT_EQ(again.OutcomeWords(), first.OutcomeWords()) << again.Line() << "\n" << Events(again);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.owned, first.owned);
}

TEST_F(AutoplayTest, NothingLeftToTapIsASoftLockReportedWithTheSeedAndTheLastEvents) {
    WriteScene("Closing", kClosingPanel);
    Autoplay::GameSettings s;
    s.seed = 99;
    s.scene = "Closing";
    const Autoplay::GameReport r = Play(s);
    EXPECT_EQ(r.outcome, Outcome::SoftLock) << r.Line();
    EXPECT_TRUE(Contains(r.problem, "nothing to tap or drag for 60.00 s")) << r.problem;
    EXPECT_TRUE(Contains(r.Line(), "seed 99 soft-lock")) << r.Line();
    EXPECT_TRUE(Contains(Events(r), "tap CloseButton")) << Events(r);
    EXPECT_TRUE(Contains(Events(r), "hides Panel")) << Events(r);
    EXPECT_GE(r.gameSeconds, 60);
    EXPECT_LT(r.gameSeconds, 62) << "caught within a look of the minute";
}

TEST_F(AutoplayTest, TappingWithoutTheGameMovingOnIsAStall) {
    WriteScene("Switch", kLightSwitch);
    Autoplay::GameSettings s;
    s.scene = "Switch";
    s.stallSeconds = 120;
    const Autoplay::GameReport r = Play(s);
    EXPECT_EQ(r.outcome, Outcome::SoftLock) << r.Line();
    EXPECT_TRUE(Contains(r.problem, "though the child keeps playing")) << r.problem;
    EXPECT_TRUE(Contains(Events(r), "tap Switch")) << Events(r);
}

TEST_F(AutoplayTest, AWholeGameWithADollarTakenOutOfTurnEndsBrokenWithTheLine) {
    Autoplay::GameSettings s;
    s.seed = 11;
    s.scene = "Main";
    bool planted = false;
    s.afterFrame = [&planted](engine::World& world) {
        Managers::GameManager* root = Managers::GameManager::Of(world);
        Managers::PaymentScreen* pay = root ? root->myPaymentScreen.get() : nullptr;
        Managers::PlayerManager* pm = root ? root->myPlayerManager.get() : nullptr;
        if (planted || !pay || !pm || pay->AmountPaid != 1) return;
        pm->Money.Set(Managers::PlayerNames::PlayerOne, pm->Money.MoneyCount(Managers::PlayerNames::PlayerOne) - 1);
        planted = true;
    };
    const Autoplay::GameReport r = Play(s);
    ASSERT_TRUE(planted);
    EXPECT_EQ(r.outcome, Autoplay::Outcome::Broken) << r.Line();
    EXPECT_NE(r.problem.find("the child's money went from $"), std::string::npos) << r.problem;
    EXPECT_NE(r.Line().find(" broken "), std::string::npos) << "the soak counts it as a broken promise";
}

TEST_F(AutoplayTest, AMalformedReplayNamesItsLine) {
    const struct { const char* text; const char* says; } cases[] = {
        {"", "game.replay:1: not a replay"},
        {"grandset-replay 1\nseed many\n", "game.replay:2: seed takes a whole number"},
        {"grandset-replay 1\nscene Main\nframes 0 3\n", "game.replay:3: frames takes"},
        {"grandset-replay 1\nscene Main\npress 1\n", "game.replay:3: press takes two numbers"},
        {"grandset-replay 1\nscene Main\njump 3\n", "game.replay:3: unknown line"},
        {"grandset-replay 1\nscene Main\nframes 0.1 1\nrelease 3 4\n", "touches after the last frames line"},
        {"grandset-replay 1\nseed 3\n", "no scene line"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(Autoplay::Replay::Read(in, "game.replay", error)) << c.text;
        EXPECT_TRUE(Contains(error, c.says)) << c.text << " -> " << error;
    }
}

// A replay holds at most what a game can: runs of frames are kept as runs, a file asking for more
// frames or game time than a game has is refused by its line, and a line is read only so far.
TEST_F(AutoplayTest, AReplayIsBoundedByWhatAGameHolds) {
    const std::string start = "grandset-replay 1\nscene Main\n";
    const struct { std::string text; const char* says; } refused[] = {
        {start + "frames 0.0166666675 100000000\n", "game.replay:3: more frames than a game holds"},
        {start + "frames 0.0166666675 2000000\n", "game.replay:3: more frames than a game holds"},
        {start + "frames 0.0166666675 300000\nframes 0.0166666675 300000\n", "game.replay:4: more frames"},
        {start + "frames 60 1000\n", "game.replay:3: more frames than a game holds"},
    };
    for (const auto& c : refused) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(Autoplay::Replay::Read(in, "game.replay", error)) << c.text;
        EXPECT_TRUE(Contains(error, c.says)) << c.text << " -> " << error;
    }

    // Four hundred thousand frames in one line take no more memory than one.
    const long before = PeakKb();
    std::istringstream in(start + "press 3 4\nframes 0.0166666675 400000\nrelease 3 4\nframes 0.0166666675 1\n");
    std::string error;
    const auto replay = Autoplay::Replay::Read(in, "game.replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_LT(PeakKb() - before, 8 * 1024);
    EXPECT_EQ(replay->FrameCount(), 400001u);
    Autoplay::Replay::Cursor at;
    EXPECT_EQ(replay->Next(at)->touches.size(), 1u) << "the press comes before the first frame";
    EXPECT_TRUE(replay->Next(at)->touches.empty());
    std::stringstream again;
    replay->Write(again);
    EXPECT_TRUE(Contains(again.str(), "press 3 4\nframes 0.0166666675 400000\nrelease 3 4\nframes 0.0166666675 1\n"))
        << again.str();
}

TEST_F(AutoplayTest, AReplayReadsOnlyAFewBytesOfWhatIsNoReplayOrHasNoLineEnds) {
    const struct { std::string start; char fill; const char* says; } cases[] = {
        {"", '\0', "game.replay:1: not a replay"},
        {"grandset-replay 1", 'x', "game.replay:1: not a replay"},
        {"grandset-replay 1\nscene ", 'M', "game.replay:2: a line longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        testing_support::EndlessInput endless(c.start, c.fill, size_t{64} << 20);
        std::istream in(&endless);
        std::string error;
        EXPECT_FALSE(Autoplay::Replay::Read(in, "game.replay", error));
        EXPECT_TRUE(Contains(error, c.says)) << error;
        EXPECT_LT(endless.Served(), size_t{1} << 20) << c.says;
    }
}

}  // namespace
