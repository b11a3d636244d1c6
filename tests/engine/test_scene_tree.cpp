/*
 * Checks how a scene's objects live: how they are found, shown, copied, moved, loaded from JSON
 * and destroyed, and how their components and button listeners are called along the way. The tests
 * build small trees in the fixture's world, by code or from asset files they write themselves, and
 * then drive them with LoadScene, Frame or FlushDestroys. Recorder components write their
 * life-cycle calls to one log shared between tests, so a test clears it before the part it wants
 * to compare. Destruction and component removal are deferred, so a test has to run a frame or
 * flush before it can see their effect. The last tests cover folder listings and the stamps that
 * reveal a changed subtree.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/scene/FieldTable.h"
#include "engine/assets/AssetError.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Recorder;

// Lists the fields a scene file may set on a Recorder. With "tag" as its one entry, any other key
// is refused, and the error message quotes this list. The table is built on the first call and
// then reused.
const engine::FieldTable& Recorder::Fields() {
    static const engine::FieldTable table{engine::Field<Recorder>{"tag", &Recorder::tag}};
    return table;
}

namespace {

// The constructor of this global object registers Recorder before the tests run, so that scene
// files can name it as a component type. Without it, loading them would fail with an unknown
// component type.
struct RegisterRecorder {
    RegisterRecorder() { ComponentRegistry::Global().Register<Recorder>(); }
} registerRecorder;

// Turns labels into the names of their objects in the order found, so that a failed comparison
// prints readable names instead of pointers.
std::vector<std::string> Names(const std::vector<Label*>& labels) {
    std::vector<std::string> out;
    for (auto* l : labels) out.push_back(l->Object().Name());
    return out;
}

}  // namespace

TEST_F(EngineFixture, LookupsWalkDepthFirstInChildOrderSelfFirstIncludingHidden) {
    auto& root = world_->CreateObject("Root", true);
    auto& a = root.CreateChild("A");
    auto& a1 = a.CreateChild("Item");
    a.CreateChild("A2");
    auto& b = root.CreateChild("Item");
    a.SetActive(false);
    // A2 gets no label on purpose, so it is missing from the lists of names below although it is
    // in the tree.
    for (auto* o : {&root, &a, &a1, &b}) o->AddComponent<Label>();

    EXPECT_EQ(root.Find("Item"), &a1) << "depth first: the hidden A's child comes before the later sibling";
    EXPECT_EQ(root.Find("Item", true), &b) << "active only skips the hidden subtree";
    EXPECT_EQ(root.Find("Root"), &root) << "the object itself comes first";
    EXPECT_EQ(Names(root.FindComponents<Label>()), (std::vector<std::string>{"Root", "A", "Item", "Item"}));
    EXPECT_EQ(Names(root.FindComponents<Label>(true)), (std::vector<std::string>{"Root", "Item"}));
    EXPECT_EQ(root.FindComponent<Label>(true)->Object().Name(), "Root");
    // Looking up from the world reaches hidden objects too, since A2 lies under the hidden A.
    EXPECT_EQ(world_->Find("A2"), a.Find("A2"));
    EXPECT_EQ(world_->Find("Nothing"), nullptr);
}

TEST_F(EngineFixture, ShownMeansActiveWithAllAncestors) {
    auto& root = world_->CreateObject("Root", true);
    auto& mid = root.CreateChild("Mid");
    auto& leaf = mid.CreateChild("Leaf");
    EXPECT_TRUE(leaf.Shown());
    // Hiding an ancestor changes what Shown answers for the leaf, but leaves the leaf's own flag
    // alone.
    root.SetActive(false);
    EXPECT_FALSE(leaf.Shown());
    EXPECT_TRUE(leaf.ActiveSelf());
    // The leaf's own flag is changed while the root is hidden. It must outlast the root's return:
    // the middle object shows again and the leaf does not.
    leaf.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(mid.Shown());
    EXPECT_FALSE(leaf.Shown());
}

TEST_F(EngineFixture, ClonesAreDeepAndNamedAfterTheSource) {
    auto& root = world_->CreateObject("Root", true);
    auto& src = root.CreateChild("Bill");
    src.CreateChild("Face").AddComponent<Label>().text = "$1";
    auto& copy = src.Clone(&root);
    EXPECT_EQ(copy.Name(), "Bill(Clone)");
    // Stops the test here if the copy has no face, because the pointer is dereferenced two lines
    // further on.
    ASSERT_NE(copy.Find("Face"), nullptr);
    // The same name but a different object: the copy must not share children with its source.
    EXPECT_NE(copy.Find("Face"), src.Find("Face"));
    EXPECT_EQ(copy.Find("Face")->GetComponent<Label>()->text, "$1");
    EXPECT_EQ(copy.Parent(), &root);

    WriteAsset("Prefabs/Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})");
    auto& fromTemplate = world_->Instantiate("Prefabs/Coin", &root);
    EXPECT_EQ(fromTemplate.Name(), "Coin(Clone)");
    EXPECT_EQ(fromTemplate.Child(0)->Name(), "Shine") << "only the copied root gets the suffix";
}

TEST_F(EngineFixture, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReportIt) {
    auto& root = world_->CreateObject("Root", true);
    auto& doomed = root.CreateChild("Doomed");
    Ref<SceneObject> handle(&doomed);
    // This reference points at a component on a child of the doomed object, so it shows that
    // destroying an object also ends what hangs below it.
    Ref<Label> label(&doomed.CreateChild("Child").AddComponent<Label>());
    doomed.Destroy();
    EXPECT_TRUE(handle) << "still there until the frame ends";
    // Until the frame ends, lookups still return an object marked for destruction.
    EXPECT_EQ(world_->Find("Doomed"), &doomed);
    // The end of this frame carries out the destruction. Afterwards the references test false and
    // the root has no children left.
    world_->Frame(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(label);
    EXPECT_EQ(world_->Find("Doomed"), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(EngineFixture, SceneLoadRunsLifecycleInOrderAndKeepsSurvivors) {
    WriteAsset("Scenes/One.json", R"({"objects": [
        {"name": "Keeper", "survives": true, "components": [{"type": "Recorder"}]},
        {"name": "Parent", "components": [{"type": "Recorder"}],
         "children": [{"name": "Child", "components": [{"type": "Recorder"}]},
                      {"name": "Sleeper", "active": false, "components": [{"type": "Recorder"}]}]}]})");
    WriteAsset("Scenes/Two.json", R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder"}]}]})");
    auto& log = Recorder::Log();
    // The log outlives a single test, so entries from earlier ones have to go first.
    log.clear();
    world_->AddSceneLoadedListener([&](const std::string& n) { log.push_back("loaded:" + n); });

    world_->LoadScene("One");
    // Each object gets Awake and OnEnable together, a parent before its child, and the listener
    // hears of the scene after them. Sleeper is inactive and logs nothing, and no Start appears
    // because no frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"Keeper:Awake", "Keeper:OnEnable", "Parent:Awake", "Parent:OnEnable",
                                             "Child:Awake", "Child:OnEnable", "loaded:One"}));
    log.clear();
    world_->Frame(0.016f);
    // Within the first frame, Start has run on the three active objects before the first of them
    // gets Update.
    EXPECT_EQ(log, (std::vector<std::string>{"Keeper:Start", "Parent:Start", "Child:Start", "Keeper:Update",
                                             "Parent:Update", "Child:Update"}));
    log.clear();
    // Showing an object wakes it at once, inside SetActive and without a frame.
    world_->Find("Sleeper")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Sleeper:Awake", "Sleeper:OnEnable"})) << "awake waits for the first show";

    log.clear();
    world_->LoadScene("Two");
    // Teardown goes the other way round, children before their parent, and in two rounds: first
    // OnDisable on the three objects, then OnDestroy. The old scene is gone before Fresh wakes.
    // Keeper is marked as surviving, so it logs nothing here and is still found afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"Child:OnDisable", "Sleeper:OnDisable", "Parent:OnDisable",
                                             "Child:OnDestroy", "Sleeper:OnDestroy", "Parent:OnDestroy",
                                             "Fresh:Awake", "Fresh:OnEnable", "loaded:Two"}));
    EXPECT_NE(world_->Find("Keeper"), nullptr);
    EXPECT_EQ(world_->Find("Parent"), nullptr);
}

TEST_F(EngineFixture, AComponentEnabledWhileItsObjectIsHiddenWakesWhenTheObjectIsShown) {
    // Hidden itself, or shown itself under a hidden parent: either way nothing wakes until shown.
    for (const bool hideParent : {false, true}) {
        auto& parent = world_->CreateObject("Parent", true);
        auto& o = parent.CreateChild("Late");
        // The object whose flag is switched, so that one body covers both cases: the component's
        // own object or its parent.
        SceneObject& hidden = hideParent ? parent : o;
        hidden.SetActive(false);
        auto& log = Recorder::Log();
        log.clear();
        auto& r = o.AddComponent<Recorder>();
        // Switching the component off and on while it cannot be seen must not count as showing it.
        r.SetEnabled(false);
        r.SetEnabled(true);
        // The message after the check is evaluated only when the check fails, so log.front() is
        // not reached while the log is empty.
        EXPECT_TRUE(log.empty()) << (hideParent ? "under a hidden parent: " : "hidden: ") << log.front();
        hidden.SetActive(true);
        EXPECT_EQ(log, (std::vector<std::string>{"Late:Awake", "Late:OnEnable"})) << "hideParent " << hideParent;
        parent.Destroy();
        // Carries out the pending destruction without running a frame, so the second pass starts
        // without the first pass's objects. What the destruction logs is cleared on that next
        // pass.
        world_->FlushDestroys();
    }
}

TEST_F(EngineFixture, HidingDisablesAndComponentsCanBeAddedAndRemovedLive) {
    auto& o = world_->CreateObject("Thing", true);
    auto& log = Recorder::Log();
    log.clear();
    auto& r = o.AddComponent<Recorder>();
    // Adding a component to a shown object wakes it straight away, while Start waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Thing:Awake", "Thing:OnEnable"}));
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(log.back(), "Thing:OnEnable");
    // Hiding and showing again adds a pair of entries, so the one before the last must be
    // OnDisable.
    EXPECT_EQ(log[log.size() - 2], "Thing:OnDisable");
    log.clear();
    o.RemoveComponent(&r);
    EXPECT_NE(o.GetComponent<Recorder>(), nullptr) << "removal waits for the end of the frame";
    world_->Frame(0.016f);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // The component is already marked for removal, yet it takes part in this frame in full: it
    // gets its first Start and an Update before it is disabled and destroyed at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"Thing:Start", "Thing:Update", "Thing:OnDisable", "Thing:OnDestroy"}));
}

TEST_F(EngineFixture, ReparentingKeepsTheOnScreenPosition) {
    auto& canvas = MakeCanvas();
    auto& left = MakeBox(canvas, "Left", {-300, 0});
    auto& right = MakeBox(canvas, "Right", {300, 100});
    // The scale makes this more than a subtraction. Taking positions as offsets from the parent,
    // Token stands at (-290, 20) and has to become (-295, -40) under Right: the distance to Right,
    // (-590, -80), divided by 2.
    right.SetLocalScale({2, 2, 1});
    auto& token = MakeBox(left, "Token", {10, 20});
    const Vec3 before = token.WorldPosition();
    // The second argument asks for the position on screen to be kept while the parent changes.
    token.SetParent(&right, true);
    const Vec3 after = token.WorldPosition();
    EXPECT_NEAR(before.x, after.x, 1e-3f);
    EXPECT_NEAR(before.y, after.y, 1e-3f);
    EXPECT_EQ(token.Parent(), &right);
}

TEST_F(EngineFixture, CanvasScaleKeepsTheWholeReferenceOnScreenOrFillsTheHeight) {
    struct Case {
        Vec2 screen;
        // The expected scale in each mode: fit keeps the whole 1334 by 750 reference visible,
        // height looks at the screen's height alone.
        float fit, height;
    };
    // The fitting scale is the smaller of width / 1334 and height / 750. At 1024x768 these are
    // about 0.768 and 1.024, so the width decides; at 2340x1080 they are about 1.754 and 1.44, so
    // the height does.
    const Case cases[] = {
        {{1334, 750}, 1.0f, 1.0f},
        {{2668, 1500}, 2.0f, 2.0f},
        {{1024, 768}, 1024.0f / 1334, 768.0f / 750},     // 4:3: the width decides
        {{2048, 1536}, 2048.0f / 1334, 1536.0f / 750},
        {{2340, 1080}, 1080.0f / 750, 1080.0f / 750},    // 19.5:9: the height decides
        {{1280, 800}, 1280.0f / 1334, 800.0f / 750},     // 16:10
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen), c.fit, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // Matching the height may cut off the sides: at 1024x768 the scale is 1.024, which leaves
        // 1000 of the 1334 units of width.
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, Canvas::Match::Height), c.height, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The reference rectangle always fits inside the screen's canvas.
        EXPECT_GE(c.screen.x / Canvas::ScaleFor(c.screen), 1334 - 0.01f);
        // Dividing the screen by the scale gives its size in canvas units, for example 1334 by
        // about 1000 at 1024x768. The margin of 0.01 allows for float rounding.
        EXPECT_GE(c.screen.y / Canvas::ScaleFor(c.screen), 750 - 0.01f);
    }
}

TEST_F(EngineFixture, MalformedFilesNameTheFileThePlaceAndTheProblem) {
    // An error has to carry a place and a problem. Both are compared as parts of the full text, so
    // the wording around them may change freely.
    struct Case {
        const char* text;
        const char* expectedWhere;
        const char* expectedProblem;
    };
    // A place is written as a path of list positions with the object's name or component's type in
    // brackets. The object with the misspelt "nmae" has no name to show, so its place ends at the
    // position. The first text breaks on its second line, which is why a line number is expected
    // there.
    const Case cases[] = {
        {"{\"objects\": [\n{\"name\": \"A\",,}]}", "line 2", "malformed JSON"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "/objects/0 (A)/children/0 (B)/components/0", "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "template": "Prefabs/Missing"}]})", "/objects/0 (A)", "does not exist"},
        {R"({"objects": [{"name": "A", "rect": {"size": [1]}}]})", "/objects/0 (A)", "\"size\" must be a list"},
        {R"({"objects": [{"nmae": "A"}]})", "/objects/0", "every object needs a \"name\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Label", "fontSize": "big"}]}]})",
         "/objects/0 (A)/components/0 (Label)", "\"fontSize\" must be a number"},
        // A misspelt field fails loudly instead of leaving the default in place.
        {R"({"objects": [{"name": "A", "children": [{"name": "Title", "components": [{"type": "Label", "txet": "Hi"}]}]}]})",
         "/objects/0 (A)/children/0 (Title)/components/0 (Label)", "unknown field \"txet\" on Label (it takes color"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas"}, {"type": "Draggable", "snap": true}]}]})",
         "/objects/0 (A)/components/1 (Draggable)", "unknown field \"snap\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "tag": "x", "colour": "#FFFFFF"}]}]})",
         "/objects/0 (A)/components/0 (Recorder)", "unknown field \"colour\" on Recorder (it takes tag)"},
        {R"({"objects": [{"name": "A", "activ": false}]})", "/objects/0 (A)", "unknown field \"activ\" on an object"},
        {R"({"objects": [{"name": "A", "rect": {"sise": [1, 2]}}]})", "/objects/0 (A)", "unknown field \"sise\" on a rect"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own scene name, from Bad0 on, so the file named in the error can be
        // matched to the case that caused it.
        const std::string scene = "Bad" + std::to_string(n++);
        WriteAsset("Scenes/" + scene + ".json", c.text);
        // The error is caught by hand because its parts are examined. An exception of another type
        // passes through this handler and fails the test.
        try {
            world_->LoadScene(scene);
            ADD_FAILURE() << scene << " loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(e.File().find(scene + ".json"), std::string::npos) << e.what();
            EXPECT_NE(e.Where().find(c.expectedWhere), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find(c.expectedProblem), std::string::npos) << e.what();
        }
    }
    // A file that is not there is reported with the same exception type as one that is malformed.
    EXPECT_THROW(world_->LoadScene("NoSuchScene"), AssetError);
    EXPECT_THROW(world_->Instantiate("Prefabs/NoSuch", nullptr), AssetError);
}

TEST_F(EngineFixture, ABadSceneLeavesTheRunningSceneAlone) {
    WriteAsset("Scenes/Good.json", R"({"objects": [{"name": "Board"}]})");
    WriteAsset("Scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    world_->LoadScene("Good");
    // The unknown component type has to be noticed before the running scene is taken down, or
    // Board would already be gone.
    EXPECT_THROW(world_->LoadScene("Broken"), AssetError);
    EXPECT_NE(world_->Find("Board"), nullptr);
    // The name must not change either when a load fails.
    EXPECT_EQ(world_->SceneName(), "Good");
}

TEST_F(EngineFixture, AListenerMayRemoveItselfOrAnotherWhileTheOthersFollow) {
    auto& canvas = MakeCanvas();
    auto& button = MakeBox(canvas, "Ok", {0, 0}).AddComponent<Button>();
    std::vector<std::string> calls;
    // The numbers are declared ahead of the listeners because these capture them by reference.
    // Each is filled in when AddListener returns, which is before the first click reads it.
    int first = 0, third = 0;
    // Removes itself while it is being called; the second listener must still get its turn in the
    // same click.
    first = button.AddListener([&] { calls.push_back("first"); button.RemoveListener(first); });
    button.AddListener([&] {
        calls.push_back("second");
        button.RemoveListener(third);  // removed before its turn: not called this time either
        button.AddListener([&] { calls.push_back("added"); });  // waits for the next click
    });
    third = button.AddListener([&] { calls.push_back("third"); });
    button.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    button.Invoke();
    // The second click runs the listener added during the first one. It also adds another, which
    // again has to wait, so "added" appears once and not twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
    // A copy of the button is a fresh one: code-added listeners stay with the original.
    auto& copy = world_->Instantiate(button.Object(), &canvas);
    // The original still has listeners at this point, so a count of 0 shows that none were carried
    // over.
    EXPECT_EQ(copy.GetComponent<Button>()->ListenerCount(), 0u);
}

namespace {
// Adds a Recorder to its own object from Start.
class Spawner : public ComponentOf<Spawner> {
public:
    static constexpr const char* kTypeName = "Spawner";

protected:
    void Start() override {
        Recorder::Log().push_back("Spawner:Start");
        auto made = std::make_unique<Recorder>();
        // Set before the component is attached, because attaching wakes it at once and its Awake
        // entry should already carry the tag. The tag takes the place of the object's name in the
        // log.
        made->tag = "Made";
        // Ownership passes to the object here, so the local pointer must not be used afterwards.
        Object().AddComponent(std::move(made));
    }
};
}  // namespace

TEST_F(EngineFixture, AComponentAddedInStartStartsAndUpdatesToo) {
    Recorder::Log().clear();
    world_->CreateObject("Box").AddComponent<Spawner>();
    // More than one frame is run because the new component may start later than the one that made
    // it; the test leaves open which frame that is.
    for (int i = 0; i < 3; ++i) world_->Frame(1.0f / 60);
    const auto& log = Recorder::Log();
    // Gives the position of the first matching entry, or the size of the log if there is none.
    // "Less than the size" therefore means that the event happened.
    auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    ASSERT_LT(at("Spawner:Start"), static_cast<long>(log.size()));
    for (const char* e : {"Made:Awake", "Made:OnEnable", "Made:Start", "Made:Update"})
        EXPECT_LT(at(e), static_cast<long>(log.size())) << e << " never happened";
    EXPECT_LT(at("Made:Awake"), at("Made:Start"));
    EXPECT_LT(at("Made:Start"), at("Made:Update"));
}

TEST_F(EngineFixture, AnimationFramesAreTakenInNaturalOrder) {
    // Written out of order, so that a listing in order of creation would not pass by chance.
    for (const char* f : {"Frame10", "Frame2", "Frame1", "Frame9"})
        WriteAsset(std::string("Sprites/Plane/") + f + ".svg", "<svg viewBox='0 0 4 4'/>");
    const auto frames = resources_->List("Sprites/Plane", Resources::PictureExtensions());
    // Numbers in the names compare by value. Plain text order would put Frame10 between Frame1 and
    // Frame2. The listed paths come without the file extension.
    EXPECT_EQ(frames, (std::vector<std::string>{"Sprites/Plane/Frame1", "Sprites/Plane/Frame2", "Sprites/Plane/Frame9",
                                                "Sprites/Plane/Frame10"}));
}

TEST_F(EngineFixture, ASubtreeStampChangesWithEveryChangeUnderItAndOnlyThen) {
    auto& root = world_->CreateObject("Root", true);
    auto& box = root.CreateChild("Box");
    auto& item = box.CreateChild("Item");
    auto& image = item.AddComponent<Image>();
    auto& other = root.CreateChild("Other");
    auto& elsewhere = other.CreateChild("Elsewhere");
    struct Change {
        const char* what;
        std::function<void()> make;
        bool besideToo;  // the change also reaches the subtree beside the box
    };
    // The entries run in this order on the same tree and build on one another: the child added is
    // taken elsewhere, brought back and finally destroyed, and the label added is the one removed.
    // Moving an entry would leave Child(0) or the label missing.
    const Change changes[] = {
        {"moved", [&] { item.SetLocalPosition({3, 4, 0}); }, false},
        {"scaled", [&] { item.SetLocalScale({2, 2, 1}); }, false},
        {"hidden", [&] { item.SetActive(false); }, false},
        {"renamed", [&] { item.SetName("Renamed"); }, false},
        {"given a picture", [&] { image.SetSprite("Sprites/Dice/Dice1"); }, false},
        {"faded", [&] { image.SetAlpha(0.5f); }, false},
        {"a child added", [&] { item.CreateChild("Kid"); }, false},
        {"a child taken elsewhere", [&] { item.Child(0)->SetParent(&elsewhere); }, true},
        {"a child brought from elsewhere", [&] { elsewhere.Child(0)->SetParent(&item); }, true},
        {"a component added", [&] { item.AddComponent<Label>(); }, false},
        {"a component removed", [&] {
             // Removal is deferred, so the flush belongs to the change; without it the component
             // would still be attached when the stamps are compared.
             item.RemoveComponent(item.GetComponent<Label>());
             world_->FlushDestroys();
         }, false},
        {"a child destroyed", [&] {
             item.Child(0)->Destroy();
             world_->FlushDestroys();
         }, false},
    };
    for (const Change& c : changes) {
        // Both stamps are read afresh before each change, so one step's result does not hide the
        // next one's.
        const uint64_t before = box.SubtreeStamp(), beside = other.SubtreeStamp();
        c.make();
        EXPECT_NE(box.SubtreeStamp(), before) << c.what;
        // Checked in both directions: the neighbour's stamp has to move when a child passes
        // between the two subtrees, and has to stay the same for changes inside the box.
        EXPECT_EQ(other.SubtreeStamp() != beside, c.besideToo) << c.what;
    }
    // Looking changes nothing.
    const uint64_t before = box.SubtreeStamp();
    (void)item.WorldPosition();
    (void)box.Find("Nothing");
    // Reading a world position or searching in vain must leave the stamp as it was, or looking at
    // a tree would make it seem changed.
    EXPECT_EQ(box.SubtreeStamp(), before);
}

TEST_F(EngineFixture, AFolderListingFollowsFilesAddedAndRemovedLater) {
    const auto list = [&] { return resources_->List("Sprites/Plane", Resources::PictureExtensions()); };
    using Paths = std::vector<std::string>;
    WriteAsset("Sprites/Plane/Frame1.svg", "<svg viewBox='0 0 4 4'/>");
    const auto dir = root_ / "Sprites/Plane";
    // An old folder: its listing is kept until its modification time moves.
    std::filesystem::last_write_time(dir, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(list(), (Paths{"Sprites/Plane/Frame1"}));
    WriteAsset("Sprites/Plane/Frame2.svg", "<svg viewBox='0 0 4 4'/>");
    // Adding the file moved the folder's modification time, so the listing kept from the first
    // call no longer counts.
    EXPECT_EQ(list(), (Paths{"Sprites/Plane/Frame1", "Sprites/Plane/Frame2"}));
    // A folder written to a moment ago may change again within one tick of the file system's
    // clock: its listing is not kept.
    const auto stamp = std::filesystem::last_write_time(dir);
    std::filesystem::remove(dir / "Frame1.svg");
    // Puts back the time from before the removal, as if both changes fell within one tick. The
    // time now gives no hint that Frame1 is gone, so a listing kept from the previous call would
    // still show it.
    std::filesystem::last_write_time(dir, stamp);
    EXPECT_EQ(list(), (Paths{"Sprites/Plane/Frame2"}));
}
