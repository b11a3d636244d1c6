/*
 * Plays presses, moves and releases at screen points and checks which objects react to them. The
 * driver feeds the world's pointer, which picks the topmost object under the point and calls its
 * drag, drop or click handlers; small probe components record those calls for the tests to
 * compare. Objects that should be hit are built under a canvas, and where they overlap, the order
 * in which they are made decides which is on top. Further tests cover scrolling, copied buttons
 * and their sounds, and how the isometric camera fits other screens.
 */
#include "EngineFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Draggable.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Begin, end and click are kept in order, while drag moves are only summed, so the list does not
// depend on how many frames a drag takes. The probe never moves its object.
class DragProbe : public ComponentOf<DragProbe>, public DragHandler, public ClickHandler {
public:
    static constexpr const char* kTypeName = "DragProbe";
    std::vector<std::string> events;
    Vec2 total{};
    void OnBeginDrag(PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(PointerEvent& e) override { total = total + e.delta; }
    void OnEndDrag(PointerEvent&) override { events.push_back("end"); }
    void OnPointerClick(PointerEvent&) override { events.push_back("click"); }
};

class DropProbe : public ComponentOf<DropProbe>, public DropHandler {
public:
    static constexpr const char* kTypeName = "DropProbe";
    int drops = 0;
    void OnDrop(PointerEvent&) override { ++drops; }
};

}  // namespace

TEST_F(EngineFixture, AShortPressIsAClickAndAMoveBeyondTheThresholdIsADrag) {
    auto& canvas = MakeCanvas();
    auto& bill = MakeBox(canvas, "Bill", {0, 0});
    auto& probe = bill.AddComponent<DragProbe>();
    const Vec2 c = bill.ScreenCenter();

    driver_->DragFromTo(c, c + Vec2{PointerInput::kDragThreshold * 0.5f, 0}, 0.1f);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"click"})) << "a wobble under the threshold is still a tap";

    // Only the events are cleared. The total carries on, so the sums below also require that the
    // tap sent no drag movement.
    probe.events.clear();
    driver_->DragFromTo(c, c + Vec2{120, -40}, 0.2f);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"begin", "end"}));
    // The whole 120 and -40 must arrive, including the stretch covered before the threshold was
    // passed.
    EXPECT_NEAR(probe.total.x, 120, 1e-3f) << "deltas add up to the whole movement";
    EXPECT_NEAR(probe.total.y, -40, 1e-3f);
}

TEST_F(EngineFixture, DropsReachTheTopMostTargetAndHitSwitchesLetHitsThrough) {
    auto& canvas = MakeCanvas();
    auto& bank = MakeBox(canvas, "Bank", {300, 0}, {200, 200});
    auto& drop = bank.AddComponent<DropProbe>();
    auto& bill = MakeBox(canvas, "Bill", {-300, 0});
    bill.AddComponent<DragProbe>();
    // Moving the bill with the pointer would cover the bank; its hit switch lets hits through.
    auto& cover = MakeBox(canvas, "Cover", {300, 0}, {50, 50});
    auto& sw = cover.AddComponent<HitSwitch>();

    sw.blocksHits = true;
    driver_->DragTo("Bill", "Bank");
    EXPECT_EQ(drop.drops, 0) << "a shown cover on top takes the hit";

    // The probe left the bill where it was, so the same drag can be repeated and the hit switch is
    // the only difference.
    sw.blocksHits = false;
    driver_->DragTo("Bill", "Bank");
    EXPECT_EQ(drop.drops, 1);

    cover.SetActive(false);
    EXPECT_EQ(world_->Pointer().HitTest(bank.ScreenCenter()), &bank) << "hidden objects take no hits";
    auto& child = MakeBox(bank, "Sticker", {0, 0}, {20, 20});
    EXPECT_EQ(world_->Pointer().HitTest(bank.ScreenCenter()), &child) << "children are drawn over parents";
    EXPECT_EQ(world_->Pointer().HitTest({1, 1}), nullptr);
}

TEST_F(EngineFixture, ButtonsClickOnlyWhenPressAndReleaseMeetOnThem) {
    auto& canvas = MakeCanvas();
    auto& go = MakeBox(canvas, "Go", {0, 0});
    auto& button = go.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    EXPECT_TRUE(driver_->Click("Go"));
    EXPECT_EQ(clicks, 1);
    driver_->DragFromTo(go.ScreenCenter(), go.ScreenCenter() + Vec2{400, 0}, 0.1f);
    EXPECT_EQ(clicks, 1) << "sliding off is no click";
    go.SetActive(false);
    EXPECT_FALSE(driver_->Click("Go"));
    // A listener may remove itself while the listeners run.
    go.SetActive(true);
    int id = 0;
    // The listener captures id by reference because its value is known only after AddListener
    // returns; a captured copy would still hold 0. The first click runs and removes it, the second
    // finds only the counter, so clicks goes from 1 to 3.
    id = button.AddListener([&] { button.RemoveListener(id); });
    driver_->Click("Go");
    driver_->Click("Go");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(button.ListenerCount(), 1u);
}

TEST_F(EngineFixture, ScrollPositionsAreNotClampedAndRaiseValueChanged) {
    auto& canvas = MakeCanvas();
    auto& view = canvas.CreateChild("BoardTiles");
    view.MutableLayout().sizeDelta = {1000, 400};
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.contentName = "BoardContent";
    auto& content = view.CreateChild("BoardContent");
    content.MutableLayout().sizeDelta = {5000, 400};
    // With the pivot on the left edge, LocalPosition().x is the content's left edge and adding
    // 5000 gives its right one. The viewport is 1000 wide, so its edges lie at -500 and 500.
    content.MutableLayout().pivot = {0, 0.5f};
    std::vector<float> seen;
    scroll.AddValueChangedListener([&](Vec2 p) { seen.push_back(p.x); });

    // Values below 0 and above 1 must read back as they were set, not pulled into the range.
    for (float x : {0.0f, 0.5f, 1.0f, 1.25f, -0.1f}) {
        scroll.SetHorizontalPosition(x);
        EXPECT_NEAR(scroll.HorizontalPosition(), x, 1e-4f);
    }
    scroll.SetHorizontalPosition(0);
    EXPECT_NEAR(content.LocalPosition().x, -500, 1e-3f) << "0 puts the content's left edge on the viewport's";
    scroll.SetHorizontalPosition(1);
    EXPECT_NEAR(content.LocalPosition().x + 5000, 500, 1e-3f) << "1 puts the right edges together";
    // Five positions in the loop and two after it: each set raises exactly one event.
    EXPECT_EQ(seen.size(), 7u);
    // The tween takes half a second and the wait a whole one, so the end value is checked after it
    // has finished, again past 1.
    world_->Tweens().ScrollPositionX(scroll, 1.2f, 0.5f);
    driver_->Wait(1);
    EXPECT_NEAR(scroll.HorizontalPosition(), 1.2f, 1e-4f);
}

TEST_F(EngineFixture, ACopiedButtonStartsWithoutTheOriginalsListeners) {
    auto& canvas = MakeCanvas();
    auto& bill = MakeBox(canvas, "Bill", {0, 0});
    int originalClicks = 0;
    bill.AddComponent<Button>().AddListener([&] { ++originalClicks; });
    auto& copy = bill.Clone(&canvas);
    // Moved aside so that the click lands on the copy and not on the original under it.
    copy.SetAnchoredPosition(Vec2{300, 0});
    EXPECT_EQ(copy.GetComponent<Button>()->ListenerCount(), 0u);
    driver_->ClickAt(copy.ScreenCenter());
    EXPECT_EQ(originalClicks, 0);
}

TEST_F(EngineFixture, TheIsometricViewScalesAndStaysCentredOnAnyScreen) {
    auto& rig = world_->CreateObject("CamPivot");
    auto& cam = rig.AddComponent<Camera>();
    cam.projection = Camera::Projection::Isometric;
    cam.zoom = 90;
    cam.screenCenter = {667, 360};
    const Vec3 corner{3, 0, 3};
    // The same camera is asked on two screens. The first supplies the reference points, so they
    // must be taken before the screen size changes.
    platform_.GetDevice().screenSize = {1334, 750};
    const Vec2 refPivot = cam.WorldToScreen({0, 0, 0});
    const Vec2 refCorner = cam.WorldToScreen(corner);
    platform_.GetDevice().screenSize = {2048, 1536};
    const float k = Canvas::ScaleFor({2048, 1536});
    const Vec2 pivot = cam.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(pivot.x, 1024, 1e-3f);
    // The chosen centre of 360 lies 15 from the middle of a 750 high screen, 375. On the larger
    // screen that offset grows by k and counts from its middle, 768.
    EXPECT_NEAR(pivot.y, 768 + (360 - 375) * k, 1e-3f) << "the pivot keeps its place relative to the centre";
    EXPECT_NEAR((cam.WorldToScreen(corner) - pivot).Length(), (refCorner - refPivot).Length() * k, 1e-2f);
}

TEST_F(EngineFixture, ACopiedSoundButtonPlaysOnceAndOnlyForItsOwnClicks) {
    auto& canvas = MakeCanvas();
    auto& original = MakeBox(canvas, "Bell", {-300, 0});
    original.AddComponent<Button>();
    original.AddComponent<ClickSound>().clip = "Sound/SFX/UISelect";
    // The cast is to a reference, so if the fixture's audio were of another type the test would
    // stop with std::bad_cast instead of going on with a null pointer.
    auto& audio = dynamic_cast<RecordingAudio&>(platform_.GetAudio());
    audio.SetFakeLength("Sound/SFX/UISelect", 0.5f);
    auto& copy = original.Clone(&canvas);
    copy.SetAnchoredPosition(Vec2{300, 0});
    driver_->ClickAt(copy.ScreenCenter());
    // A copy that kept the original's listener beside its own would play twice here.
    EXPECT_EQ(audio.played.size(), 1u);
    driver_->ClickAt(original.ScreenCenter());
    EXPECT_EQ(audio.played.size(), 2u);
    original.SetActive(false);
    original.SetActive(true);
    driver_->ClickAt(original.ScreenCenter());
    EXPECT_EQ(audio.played.size(), 3u) << "showing the button again does not add a second listener";
}

TEST_F(EngineFixture, ACarriedObjectIsDrawnAboveItsSiblings) {
    auto& canvas = MakeCanvas();
    auto& bill = MakeBox(canvas, "Bill", {-200, 0});
    bill.AddComponent<Draggable>();
    MakeBox(canvas, "Bank", {200, 0});
    MakeBox(canvas, "Wallet", {0, 200});
    // The bill must start as the first child, painted under the others, or finding it last later
    // would prove nothing.
    ASSERT_EQ(canvas.Children().front().get(), &bill);
    auto& pointer = world_->Pointer();
    const Vec2 from = bill.ScreenCenter();
    pointer.Press(from);
    driver_->Frame();
    pointer.Move(from + Vec2{60, 0});
    driver_->Frame();
    // Drawing goes in child order, so the carried bill, last, is painted over the others.
    EXPECT_EQ(canvas.Children().back().get(), &bill);
    pointer.Release(from + Vec2{60, 0});
    driver_->Frame();
}
