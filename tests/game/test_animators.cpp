// The flip-book animator and the finger-spun Rotator, on a small canvas driven headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"
#include "game/board/Rotator.h"
#include "game/board/SimpleAnimator.h"

namespace {

using engine::Vec2;

class AnimatorTest : public ::testing::Test {
public:
    AnimatorTest()
        : resources_(std::filesystem::temp_directory_path()),
          world_(platform_, resources_),
          driver_(world_) {
        canvas_ = &world_.CreateObject("UICanvas", true);
        canvas_->AddComponent<engine::Canvas>();
        world_.Frame(0);
    }

    // A 200 x 200 picture in the middle of the screen.
    engine::SceneObject& MakePicture(const std::string& name, const std::string& sprite = {}) {
        engine::SceneObject& o = canvas_->CreateChild(name);
        o.MutableLayout().sizeDelta = {200, 200};
        o.AddComponent<engine::Image>().sprite = sprite;
        return o;
    }

    engine::Platform platform_;
    engine::Resources resources_;
    engine::World world_;
    engine::HeadlessDriver driver_;
    engine::SceneObject* canvas_ = nullptr;
};

// The picture shown after each 0.1 s step.
std::vector<std::string> Steps(engine::World& world, engine::Image& image, int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
        world.Frame(0.1f);
        shown.push_back(image.sprite);
    }
    return shown;
}

TEST_F(AnimatorTest, LoopingFlipBookShowsEachPictureThenHoldsTheLastForOneStep) {
    engine::SceneObject& o = MakePicture("Building", "Start");
    auto& animator = o.AddComponent<Tools::SimpleAnimator>();
    animator.InitFrames({"P0", "P1", "P2"}, false);
    auto& image = *o.GetComponent<engine::Image>();
    // Picture 0 only ever shows if the image already showed it: the loop restarts at picture 1.
    EXPECT_EQ(Steps(world_, image, 9),
              (std::vector<std::string>{"P1", "P2", "P2", "P1", "P2", "P2", "P1", "P2", "P2"}));
    EXPECT_NE(o.GetComponent<Tools::SimpleAnimator>(), nullptr);
}

TEST_F(AnimatorTest, PlayOnceRemovesItselfAfterTheLastPictureAndKeepsIt) {
    engine::SceneObject& o = MakePicture("Decoration", "Start");
    o.AddComponent<Tools::SimpleAnimator>().InitFrames({"P0", "P1", "P2"}, true);
    auto& image = *o.GetComponent<engine::Image>();
    EXPECT_EQ(Steps(world_, image, 2), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_NE(o.GetComponent<Tools::SimpleAnimator>(), nullptr);
    world_.Frame(0.1f);  // the step past the last picture
    EXPECT_EQ(o.GetComponent<Tools::SimpleAnimator>(), nullptr);
    EXPECT_EQ(Steps(world_, image, 3), (std::vector<std::string>{"P2", "P2", "P2"}));
}

TEST_F(AnimatorTest, ALongFrameAdvancesOnePictureAndCarriesTheRestOfTheTime) {
    engine::SceneObject& o = MakePicture("Building");
    o.AddComponent<Tools::SimpleAnimator>().InitFrames({"P0", "P1", "P2", "P3"}, false);
    auto& image = *o.GetComponent<engine::Image>();
    world_.Frame(0.35f);
    EXPECT_EQ(image.sprite, "P1");
    world_.Frame(0.0f);  // 0.25 s still owed: one more step, and only one
    EXPECT_EQ(image.sprite, "P2");
    world_.Frame(0.0f);
    EXPECT_EQ(image.sprite, "P3");
    world_.Frame(0.0f);
    EXPECT_EQ(image.sprite, "P3");  // owed time used up
}

class RotatorTest : public AnimatorTest {
public:
    RotatorTest() : spinner_(MakePicture("Spinner")) {
        body_ = &spinner_.AddComponent<engine::RigidBody>();
        rotator_ = &spinner_.AddComponent<Rotator>();
        driver_.Frame();
    }
    Vec2 Centre() const { return spinner_.ScreenCenter(); }

    engine::SceneObject& spinner_;
    engine::RigidBody* body_ = nullptr;
    Rotator* rotator_ = nullptr;
};

TEST_F(RotatorTest, DraggingRightSpinsAboutTheVerticalAxisAgainstY) {
    driver_.DragFromTo(Centre(), Centre() + Vec2{400, 0}, 0.25f);
    const engine::Vec3 spin = body_->angularVelocity;
    EXPECT_LT(spin.y, 0);
    EXPECT_EQ(spin.x, 0);
    EXPECT_EQ(spin.z, 0);
    EXPECT_FALSE(rotator_->dragging);
}

// The spin left by one drag on a fresh spinner, so every case starts at the same physics phase.
float SpinAfterDrag(Vec2 delta) {
    struct Stage : RotatorTest {
        void TestBody() override {}
    } stage;
    stage.driver_.DragFromTo(stage.Centre(), stage.Centre() + delta, 0.25f);
    return stage.body_->angularVelocity.y;
}

TEST(RotatorTorque, FollowsTheHorizontalMovementOnly) {
    const float right = SpinAfterDrag({400, 0});
    ASSERT_LT(right, 0);
    EXPECT_NEAR(SpinAfterDrag({200, 0}), right * 0.5f, std::abs(right) * 0.01f);  // half the movement, half the spin
    EXPECT_NEAR(SpinAfterDrag({-400, 0}), -right, std::abs(right) * 0.01f);       // leftwards turns the other way
    EXPECT_EQ(SpinAfterDrag({0, 300}), 0);                                         // straight up: no turn
    EXPECT_NEAR(SpinAfterDrag({200, 300}), right * 0.5f, std::abs(right) * 0.01f); // the vertical part adds nothing
}

TEST_F(RotatorTest, AfterReleaseThePointerNoLongerTurnsItAndTheSpinFadesByItself) {
    driver_.DragFromTo(Centre(), Centre() + Vec2{400, 0}, 0.25f);
    const float released = body_->angularVelocity.y;
    ASSERT_LT(released, 0);
    // The pointer moving without a press (a hovering mouse) adds no torque.
    for (int i = 1; i <= 10; ++i) {
        world_.Pointer().Move(Centre() + Vec2{400.0f + 30.0f * static_cast<float>(i), 0});
        driver_.Frame();
    }
    const float later = body_->angularVelocity.y;
    EXPECT_LT(later, 0);
    EXPECT_GT(later, released);  // smaller in size: only the body's drag acted
}

TEST_F(RotatorTest, ATapStopsASpinningBody) {
    body_->angularVelocity = {0, 360, 0};
    driver_.Wait(0.5f);
    ASSERT_GT(body_->angularVelocity.y, 300);
    driver_.ClickAt(Centre());
    EXPECT_EQ(body_->angularVelocity.y, 0);
    driver_.Wait(0.5f);
    EXPECT_EQ(body_->angularVelocity.y, 0);
}

TEST_F(RotatorTest, ATapOffTheObjectLeavesItSpinning) {
    body_->angularVelocity = {0, 360, 0};
    driver_.ClickAt(Centre() + Vec2{300, 0});
    EXPECT_GT(body_->angularVelocity.y, 300);
}

}  // namespace
