// A scene change spread over frames, as the web version makes it: the next scene's files are read
// a slice a frame and built in a frame of its own while the running scene plays on and takes
// taps, and the load comes after them (at once without a slice, as headless runs and the
// desktop load);
// while the backend still makes the new scene's first frame, the world waits with its time and
// its input, and the first tap after the wait reaches what is then on the screen.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/TimerService.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FrameLoop.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Logs each tap with the scene's time, and each frame it sees, by its object's name.
class TapLog : public ComponentOf<TapLog>, public ClickHandler {
public:
    static constexpr const char* kTypeName = "TapLog";
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnPointerClick(PointerEvent&) override { Log().push_back(Object().Name() + " tapped"); }

protected:
    void Update(float) override { ++updates; }

public:
    int updates = 0;
};

// A window whose pictures for a newly shown scene take `framesToMake` frames to make: it presents
// the scene in the last of them, and until then reports Preparing and presents nothing.
class SlowPictures : public Backend {
public:
    bool PumpEvents(World&) override { return true; }
    void Present(World& world, bool) override {
        if (world.SceneName() != madeFor_) {
            madeFor_ = world.SceneName();
            left_ = framesToMake;
        }
        if (left_ > 0 && --left_ > 0) return;
        shown.push_back(world.SceneName());
    }
    bool Preparing() const override { return left_ > 0; }
    bool Screenshot(const std::string&) override { return true; }
    void WaitForInput(float) override {}

    int framesToMake = 0;
    std::vector<std::string> shown;  // the scene each presented frame showed

private:
    std::string madeFor_;
    int left_ = 0;
};

class SlicedSceneChange : public EngineFixture {
protected:
    SlicedSceneChange() {
        ComponentRegistry::Global().Register<TapLog>();
        TapLog::Log().clear();
        // A button in the middle of the screen, in each scene; the new one's comes through two
        // templates, so reading it ahead takes three files, and building it a frame of its own.
        WriteAsset("Scenes/Old.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "OldButton", "rect": {"size": [300, 300]}, "components": [{"type": "Image"}, {"type": "TapLog"}]}]}]})");
        WriteAsset("Scenes/New.json", R"({"objects": [{"template": "Prefabs/Panel"}]})");
        WriteAsset("Prefabs/Panel.json", R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"template": "Prefabs/Button"}]})");
        WriteAsset("Prefabs/Button.json", R"({"name": "NewButton", "rect": {"size": [300, 300]},
            "components": [{"type": "Image"}, {"type": "TapLog"}]})");
        world_->LoadScene("Old");
    }
    // One frame of the loop, a sixtieth of a second after the last.
    void Frame() {
        clock_.Advance(FrameLoop::kFrameSeconds);
        loop_.Step();
    }
    void Tap() {
        const Vec2 middle = platform_.GetDevice().screenSize * 0.5f;
        world_->Pointer().Press(middle);
        world_->Pointer().Release(middle);
    }

    ManualLoopClock clock_;
    SlowPictures backend_;
    FrameLoop loop_{*world_, backend_, clock_, FrameLoop::Pace::RealTime};
};

TEST_F(SlicedSceneChange, ASceneIsReadAndBuiltAheadWhileTheRunningOneTakesTapsAndLoadsOnceItIsBuilt) {
    struct Case {
        const char* name;
        double slice;
        int framesToLoad;  // frames after the one that asked, the load's own included
    };
    // With a slice first: once loaded, a scene is built and kept, and needs no reading again.
    for (const Case c : {Case{"a file a frame, then the build", 1e-9, 5}, Case{"no slice: the next frame", 0, 1}}) {
        SCOPED_TRACE(c.name);
        world_->LoadScene("Old");
        resources_->ForgetJson();
        TapLog::Log().clear();
        world_->SetSceneReadAhead(c.slice);
        Frame();
        world_->RequestSceneLoad("New");
        Tap();  // in the frame after the ask: the old scene still shows, with a slice
        for (int i = 1; i < c.framesToLoad; ++i) {
            Frame();
            EXPECT_EQ(world_->SceneName(), "Old") << "frame " << i;
            EXPECT_EQ(world_->PendingScene(), "New");
        }
        Frame();
        EXPECT_EQ(world_->SceneName(), "New");
        EXPECT_TRUE(world_->PendingScene().empty());
        // Without a slice the load comes first in its frame, so that frame's tap meets the new
        // scene, as it always has.
        EXPECT_EQ(TapLog::Log(), (std::vector<std::string>{c.slice > 0 ? "OldButton tapped" : "NewButton tapped"}));
    }
}

TEST_F(SlicedSceneChange, ASceneAlreadyBuiltNeedsNoReadingAndABrokenOneIsLeftToTheLoadToReport) {
    world_->SetSceneReadAhead(1e-9);
    world_->LoadScene("New");  // built once: kept with the resources
    world_->LoadScene("Old");
    world_->RequestSceneLoad("New");
    Frame();
    EXPECT_EQ(world_->SceneName(), "New");

    WriteAsset("Scenes/Broken.json", R"({"objects": [{"template": "Prefabs/Nowhere"}, )");
    world_->RequestSceneLoad("Broken");
    Frame();
    EXPECT_TRUE(world_->PendingScene().empty()) << "asked for once, never waited on";
    EXPECT_EQ(world_->SceneName(), "New") << "a broken scene keeps the running one";
}

TEST_F(SlicedSceneChange, WhileTheNewScenesFirstFrameIsMadeTheWorldWaitsAndTheTapsMadeMeanwhileReachItOnceShown) {
    backend_.framesToMake = 4;
    auto* timer = &world_->Timers();
    int fired = 0;
    world_->RequestSceneLoad("New");
    Frame();  // loads New, runs its first frame, which the backend cannot show yet
    ASSERT_EQ(world_->SceneName(), "New");
    ASSERT_TRUE(loop_.Preparing());
    timer->Once(0.001f, [&] { ++fired; });
    auto* button = world_->Find("NewButton")->GetComponent<TapLog>();
    const int updates = button->updates;
    const float time = world_->Time();
    Tap();
    Tap();
    Frame();
    Frame();
    EXPECT_EQ(world_->Time(), time) << "no game time passes while the frame is being made";
    EXPECT_EQ(button->updates, updates) << "nothing runs unseen";
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(TapLog::Log().empty()) << "the taps wait for the frame they meet";
    EXPECT_EQ(backend_.shown, (std::vector<std::string>{})) << "nothing presented before the frame is whole";
    Frame();  // the last of the four: the frame is shown
    EXPECT_FALSE(loop_.Preparing());
    EXPECT_EQ(backend_.shown, (std::vector<std::string>{"New"}));
    Frame();  // the world goes on: a frame's step, not the wait's length
    EXPECT_NEAR(world_->Time() - time, FrameLoop::kFrameSeconds, 1e-4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TapLog::Log(), (std::vector<std::string>{"NewButton tapped", "NewButton tapped"})) << "none lost, in order";
}

}  // namespace
