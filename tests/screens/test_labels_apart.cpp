// Every screen holds at every shape a child's device has: 16:9 (1334 x 750, 1920 x 1080), 4:3
// (1024 x 768, 2048 x 1536), 16:10 (1280 x 800) and a phone's 19.5:9 (2340 x 1080). The board
// screens are played through their moments (the opening panel, the roll panel, passing GO, the
// jail's three steps) and every other panel is opened as it is drawn; the menu's pages likewise.
// At each moment every shown button and text at rest lies wholly on screen, no two of them overlap, none
// stands over the edge of its panel's card, and no panel's card covers another panel's button
// or text. Texts are measured with the real font as the renderer lays them out.
#include "ScreensFixture.h"

#include <sstream>

#include "engine/backend/sdl/SdlLabelBox.h"
#include "engine/backend/sdl/SdlText.h"

namespace screenstest {
namespace {

struct Shape {
    const char* language;
    engine::Vec2 screen;
};

// What a child sees and may tap on one moment of a screen.
struct Placed {
    engine::SceneObject* object;
    engine::SceneObject* canvas;
    engine::SceneObject* panel;  // the child of the canvas it sits under
    engine::Rect box;            // screen pixels, bottom-left origin
    enum class Kind { Text, Button, Card } kind;
    std::string what;
};

constexpr float kSlack = 2;  // pixels of antialiasing and outline two neighbours may share

float OverlapWidth(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
}
float OverlapHeight(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return OverlapWidth(a, b) > kSlack && OverlapHeight(a, b) > kSlack;
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}
bool IsAncestor(const engine::SceneObject* a, const engine::SceneObject* b) {
    for (const engine::SceneObject* o = b; o; o = o->Parent())
        if (o == a) return true;
    return false;
}
// The pictures panels are drawn on; the buttons and texts of a panel sit on them.
bool IsCard(const std::string& sprite) {
    static const char* const kCards[] = {"Sprites/UI/Panels/Card",     "Sprites/UI/Panels/CardTall",
                                         "Sprites/UI/Panels/CardWide", "Sprites/UI/Panels/MathBkg",
                                         "Sprites/UI/Panels/TurnCard", "Sprites/UI/Panels/SpeechBubble",
                                         "Sprites/UI/Slate/Slate",     "Sprites/UI/Captions/CaptionBig"};
    return std::find(std::begin(kCards), std::end(kCards), sprite) != std::end(kCards);
}
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
engine::Rect BoxOf(const engine::SceneObject& o) {
    engine::Vec3 c[4];
    o.WorldCorners(c);
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}
std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "(" << static_cast<int>(r.x) << ", " << static_cast<int>(r.y) << ", " << static_cast<int>(r.width) << " x "
      << static_cast<int>(r.height) << ")";
    return s.str();
}

class LayoutFixture : public ScreensFixture {
protected:
    void SetUpShape(const Shape& shape) {
        if (!text_.HasTextFont()) GTEST_SKIP() << "no Andika font installed";
        platform_.GetDevice().language = shape.language;
        platform_.GetDevice().screenSize = shape.screen;
        screen_ = shape.screen;
    }

    // Everything a child sees on the user-interface canvases, in drawing order. A shown picture
    // that covers the whole screen (a dimming, a page's background) hides what was drawn before
    // it on its canvas.
    std::vector<Placed> Collect() {
        std::vector<Placed> placed;
        for (engine::SceneObject* rootp : world_->Roots()) {
            engine::SceneObject& root = *rootp;
            auto* canvas = root.GetComponent<engine::Canvas>();
            if (!canvas || !root.Shown() || root.Name() == "BoardCanvas") continue;
            const size_t first = placed.size();
            root.Walk([&](engine::SceneObject& o) {
                if (&o == &root) return true;
                engine::SceneObject* panel = &o;
                while (panel->Parent() && panel->Parent() != &root) panel = panel->Parent();
                auto* image = o.GetComponent<engine::Image>();
                const bool seen = image && image->IsActive() && image->color.a > 0.01f;
                const engine::Rect box = BoxOf(o);
                if (seen && box.width >= screen_.x - 1 && box.height >= screen_.y - 1) {
                    if (image->color.a >= 0.3f) placed.resize(first);  // hidden behind it
                    return true;
                }
                // What scrolls is seen through its viewport only.
                auto clip = [&](engine::Rect r) {
                    for (engine::SceneObject* a = o.Parent(); a; a = a->Parent())
                        if (auto* view = a->GetComponent<engine::ScrollView>(); view && view->Viewport())
                            r = Intersection(r, BoxOf(*view->Viewport()));
                    return r;
                };
                // Only what has come to rest is laid out; what flies or fades in is on its way.
                auto moving = [&] {
                    for (engine::SceneObject* a = &o; a; a = a->Parent())
                        if (world_->Tweens().IsTweening(*a)) return true;
                    return false;
                };
                auto add = [&](engine::Rect r, Placed::Kind kind, std::string what) {
                    if (moving()) return;
                    r = clip(r);
                    if (r.width > kSlack && r.height > kSlack) placed.push_back({&o, &root, panel, r, kind, std::move(what)});
                };
                if (auto* l = o.GetComponent<engine::Label>(); l && l->IsActive() && !l->text.empty() && l->color.a > 0.01f)
                    add(engine::LabelTextRect(text_, *l), Placed::Kind::Text, "\"" + l->text + "\"");
                // A tappable card is a card; a button's picture on a card is a button all the same.
                if (seen && IsCard(image->sprite))
                    add(box, Placed::Kind::Card, "card");
                else if (seen && (o.GetComponent<engine::Button>() || image->sprite.starts_with("Sprites/UI/Buttons/")))
                    add(box, Placed::Kind::Button, "button");
                return true;
            }, true);
        }
        return placed;
    }

    static std::string Name(const Placed& p) { return "\"" + p.object->Name() + "\" (" + p.what + ")"; }

    void ExpectLaidOut(const std::string& moment) {
        const std::vector<Placed> placed = Collect();
        const engine::Rect screen{0, 0, screen_.x, screen_.y};
        for (const Placed& p : placed) {
            if (p.kind != Placed::Kind::Card) {
                EXPECT_TRUE(Inside(p.box, screen)) << moment << ": " << Name(p) << " leaves the screen: " << Describe(p.box);
            }
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& a = placed[i];
                const Placed& b = placed[j];
                // A page of its own canvas is a card laid over the one beneath, which waits meanwhile.
                if (a.canvas != b.canvas) continue;
                if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object) || !Overlap(a.box, b.box)) continue;
                const bool aCard = a.kind == Placed::Kind::Card, bCard = b.kind == Placed::Kind::Card;
                if (aCard && bCard) continue;
                if (aCard || bCard) {
                    const Placed& card = aCard ? a : b;
                    const Placed& other = aCard ? b : a;
                    // A button or text sits on a card drawn under it, or beside it, never over its
                    // edge; a card drawn over it covers it.
                    if (!Inside(other.box, card.box)) {
                        ADD_FAILURE() << moment << ": " << Name(other) << " of " << other.panel->Name() << " "
                                      << Describe(other.box) << " stands over the edge of " << Name(card) << " of "
                                      << card.panel->Name() << " " << Describe(card.box);
                    } else if (aCard == false) {
                        ADD_FAILURE() << moment << ": " << Name(card) << " of " << card.panel->Name() << " covers "
                                      << Name(other) << " of " << other.panel->Name();
                    }
                    continue;
                }
                // A text drawn on a button is its face.
                if (a.kind == Placed::Kind::Button && b.kind == Placed::Kind::Text && Inside(b.box, a.box)) continue;
                ADD_FAILURE() << moment << ": " << Name(a) << " " << Describe(a.box) << " overlaps " << Name(b) << " "
                              << Describe(b.box) << " by " << OverlapWidth(a.box, b.box) << " x "
                              << OverlapHeight(a.box, b.box) << " px";
            }
    }

    // Opens each hidden panel of a canvas alone, as it is drawn, and checks it. The heads-up
    // layer ("Everything": the wallet, the pause button) stays as it is, except for the panels
    // of the board view, which hides it.
    void ExpectEachHiddenPanelLaidOut(engine::SceneObject* canvas) {
        std::vector<engine::SceneObject*> hidden;
        for (size_t i = 0; i < canvas->ChildCount(); ++i)
            if (!canvas->Child(i)->ActiveSelf()) hidden.push_back(canvas->Child(i));
        engine::SceneObject* headsUp = nullptr;
        for (size_t i = 0; i < canvas->ChildCount(); ++i)
            if (canvas->Child(i)->Name() == "Everything") headsUp = canvas->Child(i);
        for (engine::SceneObject* panel : hidden) {
            const bool boardView = panel->Name() == "TrophyButton" || panel->Name() == "TrophyRoom";
            if (headsUp && boardView) headsUp->SetActive(false);
            panel->SetActive(true);
            ExpectLaidOut("the panel " + panel->Name());
            panel->SetActive(false);
            if (headsUp && boardView) headsUp->SetActive(true);
        }
    }
    // Hides every panel of the board's canvas but the heads-up layer.
    void CloseEveryPanel() {
        engine::SceneObject* canvas = Find("UICanvas");
        for (size_t i = 0; i < canvas->ChildCount(); ++i)
            if (canvas->Child(i)->Name() != "Everything") canvas->Child(i)->SetActive(false);
    }

    engine::SdlText text_{GRANDSET_SOURCE_DIR "/assets"};
    engine::Vec2 screen_{};
};

class BoardLayout : public LayoutFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SetUpShape(GetParam());
        if (IsSkipped()) return;
        LoadBoard();
    }
};

TEST_P(BoardLayout, EveryMomentOfTheBoardScreensStaysOnScreenWithNothingOverlapping) {
    ExpectLaidOut("the greeting");
    ASSERT_TRUE(driver_->Click("OKButton"));
    ExpectLaidOut("the roll request");
    ASSERT_TRUE(driver_->Click("OKButton"));
    driver_->Wait(3.5f);
    ExpectLaidOut("the plane drop");
    Screens().GoToMainBoard();

    // The roll panel and the pass-GO panel draw one of their texts at random: a few draws.
    for (int draw = 0; draw < 6; ++draw) {
        clock_->AdvanceSeconds(1.37);
        Screens().TurnFlow().StartPlayerTurn();
        ExpectLaidOut("the roll panel");
        Screens().GoToMainBoard();
        Screens().ExePassGo();
        ExpectLaidOut("passing GO");
        Screens().GoToMainBoard();
    }

    // The salary counted bill by bill, then the results slate.
    Screens().ExePassGo();
    driver_->Wait(2);
    for (int bill = 0; bill < 2; ++bill) ASSERT_TRUE(driver_->DragTo("OneMoney(Clone)", "Bank", 0.2f));
    driver_->Wait(5);
    ASSERT_TRUE(Shown("RoundSlate"));
    ExpectLaidOut("the results slate");
    Screens().GoToMainBoard();

    Screens().PlayerGoToJail();
    ExpectLaidOut("going to jail");
    ASSERT_TRUE(driver_->Click("GoToJailButton"));
    ExpectLaidOut("in jail");
    ASSERT_TRUE(driver_->Click("PayButton"));
    ExpectLaidOut("paying to get out of jail");
    for (bool isFree : {true, false}) {
        Screens().GoToMainBoard();
        Screens().StillInJail(isFree);
        ExpectLaidOut(isFree ? "a jailed turn, freed" : "a jailed turn, held");
    }
    Screens().GoToMainBoard();
    CloseEveryPanel();
    ExpectEachHiddenPanelLaidOut(Find("UICanvas"));
}

TEST_P(BoardLayout, TheWalletAtTheHeightOfItsBounceStaysClearOfTheNarratorsCaptions) {
    // A payment punches the wallet's scale by 0.3 about its top-left corner.
    engine::SceneObject* wallet = Find("HumanWallet");
    const engine::Rect rest = BoxOf(*wallet);
    const engine::Rect bounced{rest.x, rest.y + rest.height - rest.height * 1.3f, rest.width * 1.3f, rest.height * 1.3f};
    int captions = 0;
    for (engine::SceneObject* area : {Find("smallTextArea(Clone)"), Find("mediumTextArea(Clone)"), Find("bigTextArea(Clone)")}) {
        ASSERT_NE(area, nullptr);
        area->SetActive(true);
        EXPECT_FALSE(Overlap(bounced, BoxOf(*area))) << area->Name() << " " << Describe(BoxOf(*area)) << " under the wallet "
                                                     << Describe(bounced);
        area->SetActive(false);
        ++captions;
    }
    EXPECT_EQ(captions, 3);
}

class MenuLayout : public LayoutFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SetUpShape(GetParam());
        if (IsSkipped()) return;
        LoadBoard("MainMenu");
        driver_->Wait(1.0f);
    }
};

TEST_P(MenuLayout, EveryPageOfTheMenuStaysOnScreenWithNothingOverlapping) {
    ExpectLaidOut("the front page");
    ASSERT_TRUE(driver_->Click("StartButton"));
    driver_->Wait(1.0f);
    ExpectLaidOut("the character selection");
    ASSERT_TRUE(driver_->Click("Duck"));
    driver_->Wait(1.0f);
    ExpectLaidOut("the duck chosen");
    ASSERT_TRUE(driver_->Click("Back"));
    driver_->Wait(1.0f);
    // The narrated pages, the credits, the grown-ups' gate, the parents' corner and its list of
    // apps are canvases of their own.
    for (engine::SceneObject* root : world_->Roots()) {
        if (!root->GetComponent<engine::Canvas>() || root->Name() == "MenuCanvas") continue;
        const bool was = root->ActiveSelf();
        root->SetActive(true);
        ExpectLaidOut("the page " + root->Name());
        ExpectEachHiddenPanelLaidOut(root);
        root->SetActive(was);
    }
}

const Shape kShapes[] = {
    {"en", {1334, 750}},  {"fr", {1334, 750}},  {"de", {1334, 750}},  {"es", {1334, 750}},  {"pt", {1334, 750}},
    {"en", {1024, 768}},  {"fr", {1024, 768}},  {"de", {1024, 768}},  {"es", {1024, 768}},  {"pt", {1024, 768}},
    {"en", {1920, 1080}}, {"de", {1920, 1080}}, {"en", {2048, 1536}}, {"de", {2048, 1536}}, {"en", {1280, 800}},
    {"de", {1280, 800}},  {"en", {2340, 1080}}, {"de", {2340, 1080}},
};
std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::string(info.param.language) + "_" + std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
           std::to_string(static_cast<int>(info.param.screen.y));
}
INSTANTIATE_TEST_SUITE_P(Shapes, BoardLayout, ::testing::ValuesIn(kShapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
}  // namespace screenstest
