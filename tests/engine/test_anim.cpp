/*
 * Moves time on by hand and checks which timers fired and where tweened values stand. Tests of a
 * bare TimerService call Advance, while those that need scene objects step a world with Frame or
 * the driver's Wait. Callbacks run inside those calls, so their effects can be checked straight
 * afterwards. Many steps deliberately overshoot a duration, to show that the leftover time neither
 * moves a value past its target nor repeats a callback.
 */
#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

TEST(TimerService, FiresInDueOrderAndStopsByName) {
    TimerService timers;
    std::vector<std::string> fired;
    timers.Once(0.6f, [&] { fired.push_back("step"); }, "MovementTimer");
    timers.Once(0.3f, [&] { fired.push_back("early"); });
    timers.Once(1.0f, [&] { fired.push_back("roll"); }, "RollDelay");
    // At 0.5 only the 0.3 timer is due; "step" still has 0.1 to go when it is stopped by name. The
    // next advance reaches 1.5 and passes "roll" at 1.0.
    timers.Advance(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"early"}));
    // Stop returns how many timers it removed.
    EXPECT_EQ(timers.Stop("MovementTimer"), 1);
    timers.Advance(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "roll"}));
    EXPECT_EQ(timers.Count(), 0u);
}

TEST(TimerService, PeriodicTimersCatchUpAndCallbacksMayChainTimers) {
    TimerService timers;
    int ticks = 0;
    std::vector<int> chain;
    timers.Every(0.5f, [&] { ++ticks; }, "Fireworks");
    timers.Once(0.1f, [&] {
        chain.push_back(1);
        timers.Once(0.1f, [&] { chain.push_back(2); }, "AIOwnedTimer");
    }, "AIOwnedTimer");
    // The periodic timer falls due at 0.5, 1.0 and 1.5, so three ticks come out of one call. The
    // chained timer counts from when its maker was due, 0.1 + 0.1 = 0.2, and not from the end of
    // the long frame, which would put it at 1.7.
    timers.Advance(1.6f);  // one long frame
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(chain, (std::vector<int>{1, 2})) << "a timer made by a callback fires once it is due";
    timers.Stop("Fireworks");
    // Left running, the timer would tick ten more times in these five seconds.
    timers.Advance(5);
    EXPECT_EQ(ticks, 3);
}

TEST_F(EngineFixture, TimersOfADestroyedOwnerNeverFire) {
    // The owner goes at the end of the frame it is destroyed in, after that frame's timers ran, so
    // its timer is still listed in the next frame: dropped there when not yet due, and when due
    // there, checked as it falls due.
    for (const float secondFrame : {0.01f, 0.1f}) {
        auto& owner = world_->CreateObject("Panel", true);
        bool fired = false;
        world_->Timers().Once(0.05f, [&] { fired = true; }, "", &owner);
        owner.Destroy();
        world_->Frame(0.01f);
        ASSERT_EQ(world_->Find("Panel"), nullptr);
        world_->Frame(secondFrame);
        driver_->Wait(0.5f);
        EXPECT_FALSE(fired) << "second frame " << secondFrame;
        EXPECT_EQ(world_->Timers().Count(), 0u);
    }
}

TEST_F(EngineFixture, TweensEndExactlyOnTheirTargetAndCallBackOnce) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeBox(canvas, "Panel", {0, -800});
    int done = 0;
    world_->Tweens().AnchorPos(panel, {0, 0}, 0.5f).OnComplete([&] { ++done; });
    // Half of the 0.5 seconds gives u = 0.5 and 0.5 * 1.5 = 0.75 of the way, so y is -800 + 600 =
    // -200.
    world_->Frame(0.25f);
    const float mid = panel.AnchoredPosition().y;
    EXPECT_NEAR(mid, -800 + 800 * 0.75f, 0.01f) << "out-quad by default: u(2 - u) at u = 0.5";
    // Reaches 0.55, past the end. The comparison below is exact, so the last step must set the
    // target itself and not a rounded result of the curve.
    world_->Frame(0.3f);
    EXPECT_EQ(panel.AnchoredPosition().y, 0.0f);
    EXPECT_EQ(done, 1);
    world_->Frame(0.3f);
    EXPECT_EQ(done, 1);
}

TEST_F(EngineFixture, EasingsFollowTheirCurves) {
    struct Case { Ease ease; float expectedAtHalf; };
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f},
                         Case{Ease::InSine, 1 - std::cos(3.14159265f / 4)}}) {
        float value = 0;
        world_->Tweens().Float(0, 1, 1, [&](float v) { value = v; }).SetEase(c.ease);
        world_->Frame(0.5f);
        EXPECT_NEAR(value, c.expectedAtHalf, 1e-4f) << static_cast<int>(c.ease);
        // The tween is only half done and its setter refers to this pass's value, so it must not
        // run on into the next pass.
        world_->Tweens().StopAll();
        world_->Frame(0);
    }
}

TEST_F(EngineFixture, EndlessLoopsRestartFromTheStartCarryLeftoverTimeAndNeverComplete) {
    auto& canvas = MakeCanvas();
    auto& sky = canvas.CreateChild("Sky");
    auto& tex = sky.AddComponent<TextureImage>();
    bool completed = false;
    world_->Tweens().TextureRect(tex, {1, 0, 1, 1}, 1.0f).SetEase(Ease::Linear).SetLoops(true)
        .OnComplete([&] { completed = true; });
    // Two whole loops and a quarter of the third: x runs evenly from 0 to 1 each time, so it
    // stands at 0.25.
    world_->Frame(2.25f);
    EXPECT_NEAR(tex.uvRect.x, 0.25f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world_->Tweens().Count(), 1u);
}

TEST_F(EngineFixture, StoppingAnObjectsTweensCompletesThemOrNot) {
    auto& canvas = MakeCanvas();
    auto& a = MakeBox(canvas, "A", {0, 0});
    auto& b = MakeBox(canvas, "B", {0, 0});
    int doneA = 0, doneB = 0;
    world_->Tweens().AnchorPosX(a, 100, 1).OnComplete([&] { ++doneA; });
    world_->Tweens().AnchorPosX(b, 100, 1).OnComplete([&] { ++doneB; });
    // A tenth of the way in time, out-quad has moved both boxes to 0.1 * 1.9 * 100 = 19. Stop with
    // true then takes A to 100 and runs its callback, while false leaves B where it is without
    // one.
    world_->Frame(0.1f);
    world_->Tweens().Stop(a, true);
    world_->Tweens().Stop(b, false);
    const float bWhereStopped = b.AnchoredPosition().x;
    world_->Frame(1);
    EXPECT_EQ(a.AnchoredPosition().x, 100.0f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(b.AnchoredPosition().x, bWhereStopped);
    EXPECT_EQ(doneB, 0);
    EXPECT_FALSE(world_->Tweens().IsTweening(a));
}

TEST_F(EngineFixture, CallbacksMayStartAndStopTweensDuringTheUpdate) {
    auto& canvas = MakeCanvas();
    auto& a = MakeBox(canvas, "A", {0, 0});
    std::vector<int> order;
    world_->Tweens().AnchorPosX(a, 10, 0.1f).OnComplete([&] {
        order.push_back(1);
        // Starts a tween on the same object and axis while the service is still updating, so its
        // list of tweens has to bear growing in the middle of a pass.
        world_->Tweens().AnchorPosX(a, 20, 0.1f).OnComplete([&] { order.push_back(2); });
    });
    driver_->Wait(0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.AnchoredPosition().x, 20.0f);
}

TEST_F(EngineFixture, PunchKicksToTheFullAmplitudeAndEndsExactlyAtTheStart) {
    auto& canvas = MakeCanvas();
    auto& die = MakeBox(canvas, "Die", {0, 0});
    die.SetLocalScale({1, 1, 1});
    float peak = 0, lowest = 10;
    world_->Tweens().PunchScale(die, {0.5f, 0.5f, 0}, 1.0f, 4, 0);
    for (int i = 0; i < 120; ++i) {
        world_->Frame(1.0f / 120);
        peak = std::max(peak, die.LocalScale().x);
        lowest = std::min(lowest, die.LocalScale().x);
    }
    // The 120 steps add up to 1 second only within float rounding, so one more frame makes sure
    // the punch has ended before the exact comparison.
    world_->Frame(0.1f);
    EXPECT_NEAR(peak, 1.5f, 0.02f);
    EXPECT_GE(lowest, 1.0f - 1e-5f) << "elasticity 0 never swings past the start";
    EXPECT_EQ(die.LocalScale().x, 1.0f);

    // A second punch over a running one finishes the first, so the resting scale never drifts.
    world_->Tweens().PunchScale(die, {0.3f, 0.3f, 0}, 0.5f);
    // Leaves the first punch part-way. If the second took the scale of that moment as its resting
    // value, the die could end away from 1.
    world_->Frame(0.05f);
    world_->Tweens().PunchScale(die, {0.3f, 0.3f, 0}, 0.5f);
    driver_->Wait(1);
    EXPECT_EQ(die.LocalScale().x, 1.0f);
}

TEST(TweenService, PunchCurveFollowsItsEnvelope) {
    // V = vibrato * duration / 2 = 5 oscillations, the first quarter rising to the full amplitude.
    EXPECT_NEAR(TweenService::PunchCurve(1.0f / 20, 1, 10, 1), 1.0f, 1e-5f);
    // The swing back peaks at 3/20. Elasticity 0.5 halves it, and the envelope falls evenly from 1
    // at 0.05 to 0 at 1, so the value is -0.5 * 0.85 / 0.95, about -0.447.
    EXPECT_NEAR(TweenService::PunchCurve(3.0f / 20, 1, 10, 0.5f), -0.5f * (1 - 0.15f) / (1 - 0.05f), 1e-4f);
    EXPECT_EQ(TweenService::PunchCurve(1, 1, 10, 1), 0.0f);
}

TEST_F(EngineFixture, OneAxisTweensLeaveTheOtherAxesToWhoeverMovesThem) {
    auto& canvas = MakeCanvas();
    auto& box = MakeBox(canvas, "Box", {10, 20});
    auto& token = world_->CreateObject("Token");
    token.SetLocalPosition({1, 2, 3});
    // Two tweens on one object, one per axis, run together; each axis ends on its own target.
    world_->Tweens().AnchorPosX(box, 110, 1);
    // Ends while the x tween is half done. If either tween wrote the whole position, it would undo
    // the other's axis.
    world_->Tweens().AnchorPosY(box, -80, 0.5f);
    world_->Tweens().LocalMoveY(token, 12, 1);
    for (int i = 0; i < 30; ++i) world_->Frame(1.0f / 60);
    // Puts y back as it is, so only the two axes the tween does not own change.
    token.SetLocalPosition({5, token.LocalPosition().y, 7});  // someone else moves x and z meanwhile
    // Brings the total to 70 frames, about 1.17 seconds, past the end of the longest tween.
    for (int i = 0; i < 40; ++i) world_->Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(box.AnchoredPosition().x, 110);
    EXPECT_FLOAT_EQ(box.AnchoredPosition().y, -80);
    EXPECT_FLOAT_EQ(token.LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(token.LocalPosition().y, 12);
    EXPECT_FLOAT_EQ(token.LocalPosition().z, 7);
}
