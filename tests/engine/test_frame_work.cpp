// The frame's shortcuts must give the answers of the long way round: components with per-frame
// work updated in tree order however objects move, lookups kept while the tree's shape stands,
// sizes and matrices kept until something changes them, scenes copied from one build.
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/ui/Camera.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// One list for the whole test program: the probes append to it, and nothing empties it between
// tests. A test has to clear it, directly or through FrameTicks, before the frame it wants to
// measure.
std::vector<std::string>& Ticks() {
    static std::vector<std::string> ticks;
    return ticks;
}

class Ticker : public ComponentOf<Ticker> {
public:
    static constexpr const char* kTypeName = "Ticker";

protected:
    void Update(float) override { Ticks().push_back(Object().Name()); }
};

// The ":step" suffix tells a fixed step from the plain name that Ticker writes into the same list.
class Stepper : public ComponentOf<Stepper> {
public:
    static constexpr const char* kTypeName = "Stepper";

protected:
    void FixedUpdate(float) override { Ticks().push_back(Object().Name() + ":step"); }
};

// Frees another object at once from its update, as a scene load asked for on the spot would.
class Remover : public ComponentOf<Remover> {
public:
    static constexpr const char* kTypeName = "Remover";
    Ref<SceneObject> victim;
    bool armed = false;

protected:
    // It writes its own name first, so the list shows that it ran even in the frame where it frees
    // the victim. Destroy is followed by FlushDestroys to make the victim go while the world is
    // still working through this frame's updates, not after them.
    void Update(float) override {
        Ticks().push_back(Object().Name());
        if (SceneObject* v = victim.Get(); v && armed) {
            v->Destroy();
            GetWorld().FlushDestroys();
        }
    }
};

// Runs one short frame and returns what ticked in it, in call order. The result is a copy, so a
// later Clear cannot change a list that is still being compared.
std::vector<std::string> FrameTicks(World& world) {
    Ticks().clear();
    world.Frame(0.01f);
    return Ticks();
}

}  // namespace

// The components are bare temporaries, with no object or world behind them, so the answer has to
// come from the type alone. Overriding either Update or FixedUpdate is enough.
TEST_F(EngineFixture, OnlyTypesThatOverrideAFrameCallbackCountAsHavingFrameWork) {
    EXPECT_TRUE(Ticker().HasFrameWork());
    EXPECT_TRUE(Stepper().HasFrameWork());
    EXPECT_FALSE(Image().HasFrameWork());
    EXPECT_FALSE(Canvas().HasFrameWork());
    EXPECT_FALSE(HitSwitch().HasFrameWork());
}

// The tree is changed step by step and each expectation builds on the changes before it, so the
// steps cannot be reordered. Each one compares the full list, which catches a component that is
// skipped, called twice or called in its old place.
TEST_F(EngineFixture, UpdatesRunInTreeOrderAfterObjectsMoveShowOrHide) {
    auto& root = world_->CreateObject("Root", true);
    auto& a = root.CreateChild("A");
    auto& b = root.CreateChild("B");
    auto& c = b.CreateChild("C");
    for (SceneObject* o : {&root, &a, &b, &c}) o->AddComponent<Ticker>();
    a.AddComponent<Image>();  // idle components in between change nothing
    world_->Frame(0);         // starts
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Root", "A", "B", "C"}));

    // Moving B to the front takes its child C along, so both now come before A.
    b.SetSiblingIndex(0);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Root", "B", "C", "A"}));
    // C now hangs under A and must tick after it, although B has not moved.
    c.SetParent(&a, false);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Root", "B", "A", "C"}));
    // Hiding A silences C as well, because C is now its child.
    a.SetActive(false);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Root", "B"}));
    a.SetActive(true);
    // This switches off one component and leaves the object shown: B stops ticking, while A and C
    // are back because A is active again.
    b.GetComponent<Ticker>()->SetEnabled(false);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Root", "A", "C"}));
    auto& late = world_->CreateObject("Late", true);
    late.AddComponent<Ticker>();
    world_->MarkSurvivor(late);  // survivors come first
    world_->Frame(0);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Late", "Root", "A", "C"}));
    // The frame in between lets the destroy take effect, so that the measured frame starts from a
    // tree without C.
    c.Destroy();
    world_->Frame(0);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Late", "Root", "A"}));
}

// Sibling order matters here: Remover updates before Victim, so Victim's update is still due when
// it is freed. After stands behind the gap to show that the rest of the frame's updates still run.
TEST_F(EngineFixture, AComponentFreedByAnEarlierUpdateIsNotUpdatedThatFrame) {
    auto& root = world_->CreateObject("Root", true);
    auto& remover = root.CreateChild("Remover");
    auto& victim = root.CreateChild("Victim");
    victim.AddComponent<Ticker>();
    auto& after = root.CreateChild("After");
    after.AddComponent<Ticker>();
    auto& r = remover.AddComponent<Remover>();
    r.victim = &victim;
    // With armed still false, the next measured frame gives the baseline in which all three tick.
    world_->Frame(0);
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Remover", "Victim", "After"}));
    r.armed = true;
    EXPECT_EQ(FrameTicks(*world_), (std::vector<std::string>{"Remover", "After"}));
}

TEST_F(EngineFixture, PhysicsStepsReachOnlyActiveComponentsEachStep) {
    auto& o = world_->CreateObject("Body", true);
    o.AddComponent<Stepper>();
    // Cleared by hand because FrameTicks runs a frame of 0.01 s, shorter than one step. Here 0.05
    // / 0.02 = 2.5, so two whole steps are expected.
    Ticks().clear();
    world_->Frame(0.05f);  // two whole steps of 0.02 s
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"Body:step", "Body:step"}));
    o.SetActive(false);
    EXPECT_TRUE(FrameTicks(*world_).empty());
}

// No frame runs between the changes and the questions, so Main must follow each change at once.
// Both cameras claim to be main: the first one shown wins, then the second once the first is
// hidden, and null when the second is destroyed while the first is still hidden.
TEST_F(EngineFixture, TheMainCameraFollowsWhatIsShown) {
    auto& first = world_->CreateObject("First", false);
    first.AddComponent<Camera>().isMain = true;
    auto& second = world_->CreateObject("Second", false);
    second.AddComponent<Camera>().isMain = true;
    EXPECT_EQ(Camera::Main(), first.GetComponent<Camera>());
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(), second.GetComponent<Camera>());
    second.Destroy();
    world_->FlushDestroys();
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetActive(true);
    EXPECT_EQ(Camera::Main(), first.GetComponent<Camera>());
}

TEST_F(EngineFixture, SizesAndPositionsFollowEveryChangeOfAParent) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeBox(canvas, "Panel", {0, 0}, {400, 200});
    auto& fill = panel.CreateChild("Fill");
    // Anchors from 0 to 1 with a zero sizeDelta make Fill exactly as large as its parent, so each
    // new parent size can be read straight from it: 400 x 200, then 600 x 300, then 100 x 100
    // under Other.
    fill.MutableLayout().anchorMin = {0, 0};
    fill.MutableLayout().anchorMax = {1, 1};
    fill.MutableLayout().sizeDelta = {0, 0};
    // Dot sits two levels below Panel, so its position is right only if a change to Panel reaches
    // past Fill. Sizes and positions are read before each change to give a kept value the chance
    // to go stale.
    auto& dot = MakeBox(fill, "Dot", {10, 0}, {10, 10});
    EXPECT_EQ(fill.Size(), (Vec2{400, 200}));
    const Vec3 before = dot.WorldPosition();

    panel.MutableLayout().sizeDelta = {600, 300};
    EXPECT_EQ(fill.Size(), (Vec2{600, 300}));
    panel.SetAnchoredPosition(Vec2{50, 0});
    EXPECT_GT(dot.WorldPosition().x, before.x);
    const Vec3 moved = dot.WorldPosition();
    panel.SetLocalScale({2, 2, 1});
    EXPECT_NE(dot.WorldPosition().x, moved.x);
    auto& other = MakeBox(canvas, "Other", {-300, 0}, {100, 100});
    fill.SetParent(&other, false);
    EXPECT_EQ(fill.Size(), (Vec2{100, 100}));
}

TEST_F(EngineFixture, AHitMapAnswersLikeHitTestsEverywhere) {
    auto& canvas = MakeCanvas();
    auto& back = MakeBox(canvas, "Back", {0, 0}, {600, 400});
    auto& front = MakeBox(back, "Front", {100, 0}, {200, 200});
    // The turned box has slanted edges, so a map that kept only upright rectangles would differ
    // from HitTest near its corners.
    front.SetLocalEuler({0, 0, 30});
    auto& hidden = MakeBox(canvas, "Hidden", {-100, 0}, {200, 200});
    hidden.SetActive(false);
    auto& glass = MakeBox(canvas, "Glass", {-200, 50}, {150, 150});
    glass.AddComponent<HitSwitch>().blocksHits = false;  // lets hits through, children too
    MakeBox(glass, "UnderGlass", {0, 0}, {50, 50});
    world_->Frame(0);
    const HitMap map = world_->Pointer().MapHits();
    int hits = 0;
    // The grid has 59 columns, with the last exactly at 1334, and 40 rows, which makes 2360
    // points. The map is built once, while HitTest is asked afresh at each point.
    for (float x = 0; x <= 1334; x += 23)
        for (float y = 0; y <= 750; y += 19) {
            SceneObject* one = world_->Pointer().HitTest({x, y});
            ASSERT_EQ(map.At({x, y}), one) << "at " << x << "," << y;
            if (one) ++hits;
        }
    // Without this, a map and a HitTest that both found nothing anywhere would pass.
    EXPECT_GT(hits, 0);
}

TEST_F(EngineFixture, EachLoadOfASceneOrTemplateIsAFreshCopyOfTheFile) {
    WriteAsset("Prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Label", "text": "1"}]})");
    WriteAsset("Scenes/Shop.json", R"({"objects": [
        {"name": "Keeper", "survives": true},
        {"name": "Till", "children": [{"name": "Coin", "template": "Prefabs/Coin"}]}]})");
    world_->LoadScene("Shop");
    // Both changes are made to the live objects before the second load. If they reached the kept
    // build of the scene, the reloaded Till would be hidden and the Coin would read "changed".
    world_->Find("Coin")->GetComponent<Label>()->SetText("changed");
    world_->Find("Till")->SetActive(false);
    world_->LoadScene("Shop");
    ASSERT_NE(world_->Find("Till"), nullptr);
    EXPECT_TRUE(world_->Find("Till")->ActiveSelf());
    EXPECT_EQ(world_->Find("Coin")->GetComponent<Label>()->text, "1");
    // The first load's Keeper stays through the second load, which brings one of its own: 1 + 1 =
    // 2.
    int keepers = 0;
    for (SceneObject* r : world_->Roots()) keepers += r->Name() == "Keeper" && r->SurvivesSceneLoads() ? 1 : 0;
    EXPECT_EQ(keepers, 2) << "the second load's keeper survives too";

    SceneObject& one = world_->Instantiate("Prefabs/Coin", nullptr);
    // Changed before the second copy is made, so a text shared between the copies or with the
    // template would show up in it.
    one.GetComponent<Label>()->SetText("spent");
    SceneObject& two = world_->Instantiate("Prefabs/Coin", nullptr);
    EXPECT_EQ(two.Name(), "Coin(Clone)");
    EXPECT_EQ(two.GetComponent<Label>()->text, "1");
    EXPECT_NE(&one, &two);
}
