// The frame loop's pacing against a manual clock: it sleeps while nothing changes, keeps to 60
// frames a second while something does, redraws once a second regardless, and does not leap
// after a stall.
#include <vector>

#include "EngineFixture.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FrameLoop.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// A window that never gets input: waiting for input sleeps the whole time on the manual clock.
class FakeBackend : public Backend {
public:
    explicit FakeBackend(ManualLoopClock& clock) : clock_(clock) {}
    bool PumpEvents(World&) override { return open; }
    void Present(World& world, bool force) override {
        const bool dirty = world.ConsumeDirty();
        presents.push_back({clock_.Now(), force, dirty || force});
    }
    bool Screenshot(const std::string& path) override {
        shots.push_back(path);
        return shotWorks;
    }
    void WaitForInput(float seconds) override {
        waits.push_back(seconds);
        clock_.Advance(seconds);
    }

    struct Shown {
        double at;
        bool forced, drawn;
    };
    std::vector<Shown> presents;
    std::vector<float> waits;
    std::vector<std::string> shots;
    bool open = true;
    bool shotWorks = true;

private:
    ManualLoopClock& clock_;
};

// Records each frame's step; marks the world changed while `busy`, and can stall the machine.
class Ticker : public ComponentOf<Ticker> {
public:
    static constexpr const char* kTypeName = "Ticker";
    std::vector<float> steps;
    bool busy = false;
    bool counting = false;  // animates by the time it counts, so asks to be kept awake
    ManualLoopClock* stallClock = nullptr;
    double stallSeconds = 0;

protected:
    void Update(float dt) override {
        steps.push_back(dt);
        if (busy) GetWorld().MarkDirty();
        if (counting) GetWorld().KeepAwake();
        if (stallClock && stallSeconds > 0) { stallClock->Advance(stallSeconds); stallSeconds = 0; }
    }
};

class FrameLoopTest : public EngineFixture {
protected:
    FrameLoopTest() : backend_(clock_), loop_(*world_, backend_, clock_, FrameLoop::Pace::RealTime) {
        ticker_ = &world_->CreateObject("Ticker").AddComponent<Ticker>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop_.Step();
            loop_.Idle();
        }
    }
    int ForcedPresents() const {
        int n = 0;
        for (const auto& p : backend_.presents) n += p.forced;
        return n;
    }

    ManualLoopClock clock_;
    FakeBackend backend_;
    FrameLoop loop_;
    Ticker* ticker_;
};

}  // namespace

TEST_F(FrameLoopTest, AStillWorldSleepsAndRedrawsOnceASecond) {
    Frames(5);
    // After the first frame settles, each wait is the whole idle wake-up and each frame after it
    // is a forced redraw, one a second.
    ASSERT_GE(backend_.waits.size(), 3u);
    for (size_t i = 1; i < backend_.waits.size(); ++i) EXPECT_FLOAT_EQ(backend_.waits[i], FrameLoop::kIdleWake);
    EXPECT_NEAR(clock_.Now(), static_cast<double>(backend_.waits.size()) * FrameLoop::kIdleWake, 1.0);
    for (size_t i = 2; i < backend_.presents.size(); ++i) {
        EXPECT_TRUE(backend_.presents[i].forced) << i;
        EXPECT_NEAR(backend_.presents[i].at - backend_.presents[i - 1].at, FrameLoop::kIdleWake, 1e-6) << i;
    }
    // A step after sleeping is the time slept, not capped: timers keep to the clock.
    EXPECT_FLOAT_EQ(ticker_->steps.back(), FrameLoop::kIdleWake);
}

TEST_F(FrameLoopTest, ATimerWakesTheSleepingLoopWhenItIsDue) {
    Frames(2);
    // The game starts a timer during a frame; that frame's idle sleeps only until it is due.
    loop_.Step();
    bool fired = false;
    world_->Timers().Once(0.3f, [&] { fired = true; });
    const size_t before = backend_.waits.size();
    loop_.Idle();
    ASSERT_GT(backend_.waits.size(), before);
    EXPECT_NEAR(backend_.waits.back(), 0.3f, 1e-4f);
    Frames(1);
    EXPECT_TRUE(fired);
}

TEST_F(FrameLoopTest, ABusyWorldRunsAtSixtyFramesASecondWithARedrawForcedEachSecond) {
    ticker_->busy = true;
    Frames(130);
    EXPECT_TRUE(backend_.waits.empty()) << "never sleeps for input while something changes";
    for (size_t i = 1; i < ticker_->steps.size(); ++i) EXPECT_NEAR(ticker_->steps[i], FrameLoop::kFrameSeconds, 1e-5f);
    for (const auto& p : backend_.presents) EXPECT_TRUE(p.drawn);
    EXPECT_NEAR(clock_.Now(), 130.0 / 60.0, 1e-3);
    // The first two frames, then one a second: at 1 s and 2 s.
    EXPECT_EQ(ForcedPresents(), 4);

    // A tween alone keeps the loop awake too.
    ticker_->busy = false;
    Frames(2);
    loop_.Step();
    float v = 0;
    world_->Tweens().Float(0, 1, 0.5f, [&](float x) { v = x; });
    const size_t waits = backend_.waits.size();
    loop_.Idle();
    Frames(10);
    EXPECT_EQ(backend_.waits.size(), waits);
    EXPECT_GT(v, 0);
}

TEST_F(FrameLoopTest, AStallIsNotALeap) {
    ticker_->busy = true;
    Frames(3);
    ticker_->stallClock = &clock_;
    ticker_->stallSeconds = 5;  // the machine stops for five seconds inside a frame
    Frames(2);
    EXPECT_FLOAT_EQ(ticker_->steps.back(), FrameLoop::kMaxStep);
}

TEST_F(FrameLoopTest, FixedStepsRunBackToBackAndMoveTheGameClock) {
    ManualLoopClock stepped(&platform_);
    FakeBackend backend(stepped);
    FrameLoop loop(*world_, backend, stepped, FrameLoop::Pace::FixedSteps);
    const int64_t before = platform_.GetClock().LocalTicks();
    EXPECT_EQ(loop.Run(30, "shot.png"), 0);
    EXPECT_EQ(loop.Frames(), 30);
    EXPECT_TRUE(backend.waits.empty());
    for (float dt : ticker_->steps) EXPECT_FLOAT_EQ(dt, FrameLoop::kFrameSeconds);
    EXPECT_NEAR(stepped.Now(), 0.5, 1e-6);
    EXPECT_NEAR(static_cast<double>(platform_.GetClock().LocalTicks() - before), 0.5e7, 100);
    EXPECT_EQ(backend.shots, std::vector<std::string>{"shot.png"});

    backend.shotWorks = false;
    EXPECT_EQ(FrameLoop(*world_, backend, stepped, FrameLoop::Pace::FixedSteps).Run(2, "x.png"), 1);
}

TEST_F(FrameLoopTest, RunEndsWhenTheWindowClosesOrTheGameQuits) {
    ticker_->busy = true;
    backend_.open = false;
    EXPECT_EQ(loop_.Run(), 0);
    EXPECT_EQ(loop_.Frames(), 0);
    backend_.open = true;
    world_->Timers().Once(1.0f, [&] { platform_.Quit(); });
    EXPECT_EQ(loop_.Run(), 0);
    EXPECT_NEAR(clock_.Now(), 1.0, 0.05);
}

TEST_F(FrameLoopTest, ItSaysHowLongUntilSomethingIsDue) {
    Frames(3);
    loop_.Step();
    world_->Timers().Once(2.5f, [] {});
    loop_.Idle();
    Frames(1);
    EXPECT_GT(loop_.SecondsUntilDue(), 1.4f);
    EXPECT_LE(loop_.SecondsUntilDue(), 1.5f);
    ticker_->busy = true;
    Frames(1);
    EXPECT_EQ(loop_.SecondsUntilDue(), 0);
}

TEST_F(FrameLoopTest, ATweenOfAHiddenObjectSleepsUntilItsEndAndAnAskingComponentKeepsItAwake) {
    // An endless scroll and a fade on a hidden panel show nothing: the loop sleeps, waking when
    // the fade is due to end so its callback comes on time.
    SceneObject& panel = world_->CreateObject("Panel", true);
    auto& picture = panel.AddComponent<TextureImage>();
    panel.SetActive(false);
    Frames(2);
    loop_.Step();
    world_->Tweens().TextureRect(picture, {1, 0, 1, 1}, 120).SetLoops(true);
    bool faded = false;
    world_->Tweens().Alpha(picture, 0, 0.4f).OnComplete([&] { faded = true; });
    const size_t waits = backend_.waits.size();
    loop_.Idle();
    ASSERT_EQ(backend_.waits.size(), waits + 1);
    EXPECT_NEAR(backend_.waits.back(), 0.4f, 1e-4f);
    Frames(1);
    EXPECT_TRUE(faded);
    // Shown, the scroll changes the screen every frame.
    panel.SetActive(true);
    const size_t shownWaits = backend_.waits.size();
    Frames(10);
    EXPECT_EQ(backend_.waits.size(), shownWaits);

    // A component counting time in Update asks for each next frame.
    panel.SetActive(false);
    Frames(2);
    ticker_->counting = true;
    const size_t before = backend_.waits.size();
    Frames(10);
    EXPECT_EQ(backend_.waits.size(), before) << "no sleep while asked";
}

TEST_F(FrameLoopTest, WorkLeftForAfterThePresentRunsOnceAfterItAndMayLeaveMoreForTheNext) {
    std::vector<std::string> order;
    world_->AfterPresent([&] {
        order.push_back("task after " + std::to_string(backend_.presents.size()) + " presents");
        world_->AfterPresent([&] { order.push_back("next after " + std::to_string(backend_.presents.size()) + " presents"); });
    });
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"task after 1 presents", "next after 2 presents"}));
}

namespace {

// Says what it saw around each frame, may hold or set the coming step, and stops when told.
class Looker : public FrameObserver {
public:
    Looker(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void BeforeFrame(FrameLoop& loop) override {
        log_.push_back(name_ + " before " + std::to_string(loop.Frames()));
        if (limit > 0) loop.LimitStep(limit);
        if (set > 0) loop.SetStep(set);
        if (stopBefore) loop.Stop();
    }
    void AfterFrame(FrameLoop& loop) override {
        log_.push_back(name_ + " after " + std::to_string(loop.Frames()));
        if (stopAfter == loop.Frames()) loop.Stop();
    }
    double limit = 0;
    float set = 0;
    bool stopBefore = false;
    int stopAfter = -1;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace

TEST_F(FrameLoopTest, AtLeapPaceAStillWorldGoesStraightOnToTheNextTimerOrTweenEndAndAHeldFingerKeepsEveryFrame) {
    ManualLoopClock stepped(&platform_);
    FakeBackend backend(stepped);
    FrameLoop loop(*world_, backend, stepped, FrameLoop::Pace::Leaps);
    int fired = 0;
    world_->Timers().Once(2.5f, [&] { ++fired; });
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), 2.5f) << "straight to the timer";
    EXPECT_EQ(fired, 1) << "and the timer ran";
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), FrameLoop::kMostLeap) << "nothing due: the longest leap";
    SceneObject& panel = world_->CreateObject("Panel", true);
    world_->Tweens().Alpha(panel.AddComponent<Image>(), 0, 0.01f);
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), FrameLoop::kFrameSeconds) << "never shorter than a frame";

    std::vector<std::string> log;
    Looker finger("finger", log);
    loop.AddObserver(finger);
    finger.limit = 0.75;
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), 0.75f) << "an observer holds the leap short";
    finger.limit = 0;
    finger.set = 60;
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), 60.0f) << "a set step is taken as it is";
    EXPECT_FLOAT_EQ(loop.StepSeconds(), 60.0f);
    finger.set = 0;
    world_->Pointer().Press({10, 10});
    loop.Step();
    loop.Step();
    EXPECT_FLOAT_EQ(ticker_->steps.back(), FrameLoop::kFrameSeconds) << "a held pointer runs every frame";
    EXPECT_NEAR(stepped.Now(), 2.5 + 5 + 1 / 60.0 + 0.75 + 60 + 2 / 60.0, 1e-4) << "the loop clock followed every step";
}

TEST_F(FrameLoopTest, ObserversLookBeforeAndAfterEachFrameInTheirOrderAndTheFirstToStopEndsTheRun) {
    ManualLoopClock stepped(&platform_);
    FakeBackend backend(stepped);
    FrameLoop loop(*world_, backend, stepped, FrameLoop::Pace::FixedSteps);
    std::vector<std::string> log;
    Looker first("first", log), second("second", log);
    loop.AddObserver(first);
    loop.AddObserver(second);
    first.stopAfter = 2;
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first before 0", "second before 0", "first after 1", "second after 1",
                                             "first before 1", "second before 1", "first after 2"}));
    EXPECT_EQ(ticker_->steps.size(), 2u);
    EXPECT_FALSE(loop.Step()) << "a stopped loop runs no more frames";

    FrameLoop again(*world_, backend, stepped, FrameLoop::Pace::FixedSteps);
    log.clear();
    Looker quitter("quitter", log);
    quitter.stopBefore = true;
    again.AddObserver(quitter);
    EXPECT_FALSE(again.Step());
    EXPECT_EQ(again.Frames(), 0) << "stopped before the frame, the frame is not run";
    again.RemoveObserver(quitter);
    EXPECT_EQ(log, std::vector<std::string>{"quitter before 0"});
}
