/*
 * Runs one chance draw as a chain of taps. PlayerChance deals the face-down cards, a tap on one
 * calls DoChanceSelection, which draws the number and reveals it, and a tap on the revealed card
 * calls DoChanceResult, which passes the number on. ChanceCard carries the draw between the last
 * two steps, so they must run in that order. The two faces are swapped by activating one and
 * hiding the other, and DoChanceResult puts them back as PlayerChance needs them. Animations and
 * timers hold object references and look the object up again when they fire.
 */
#include "game/screens/ChanceScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr engine::Vec3 kDealFrom{-29, -224, 0};
// One resting place for each dealt card, in dealing order. DealCard indexes this array without a
// check of its own, so PlayerChance must not collect more than three cards.
constexpr engine::Vec2 kDealTo[3] = {{119.4f, 33.5f}, {1.4f, 54.4f}, {-124.69f, 37}};
constexpr engine::Vec3 kDealtScale{0.6543f, 0.8199f, 0.8199f};
constexpr float kDealSeconds = 0.3f;
constexpr float kBackdropFadeSeconds = 0.5f;
constexpr float kCardGrowSeconds = 0.4f;
constexpr float kCardPunch = 0.15f;
constexpr float kCardPunchSeconds = 0.4f;
// The revealed card waits for a tap: after this pause a hand taps towards it, again and again.
constexpr float kCardHintDelay = 2.0f;
constexpr float kCardHintTapSeconds = 0.9f;
constexpr float kCardHintTapDistance = 22;
// The reveal and the tap on the card both stop the pending hint by this name.
constexpr const char* kCardHintTimer = "ChanceCardHint";
constexpr int kNeverDrawn = 8;    // the slip-and-slide card is not played;
constexpr int kDrawnInstead = 12;  // its draws become the green card


// The shown user-interface objects of a subtree, depth-first, the object itself first.
std::vector<engine::SceneObject*> ShownRects(engine::SceneObject* top) {
    std::vector<engine::SceneObject*> out;
    // A hidden top gives an empty list, so callers compare sizes before they index. Entry 0 is the
    // top itself only when it is a user-interface object; otherwise the positions the callers
    // count on move up by one.
    if (!top || !top->Shown()) return out;
    top->Walk([&](engine::SceneObject& o) {
        if (o.IsUi()) out.push_back(&o);
        return true;
    }, true);
    return out;
}

// The deal moves card `index` into place and, when it lands, the next card; the growth runs the
// same chain on its own.
void DealCard(const std::vector<screens::ObjectRef>& cards, size_t index) {
    // Ends the chain after the last card. At 0.3 seconds a card, the second starts at 0.3 and the
    // third lands at 0.9.
    if (index >= cards.size()) return;
    engine::SceneObject* card = cards[index].Get();
    // A card that no longer exists ends the chain here, and the cards after it are not moved.
    if (!card) return;
    card->GetWorld()->Tweens().AnchorPos(*card, kDealTo[index], kDealSeconds).OnComplete([cards, index] { DealCard(cards, index + 1); });
}
void GrowCard(const std::vector<screens::ObjectRef>& cards, size_t index) {
    if (index >= cards.size()) return;
    engine::SceneObject* card = cards[index].Get();
    if (!card) return;
    // Takes as long as the move in DealCard, so each card reaches full size just as it lands.
    card->GetWorld()->Tweens().Scale(*card, kDealtScale, kDealSeconds).OnComplete([cards, index] { GrowCard(cards, index + 1); });
}

}  // namespace

std::string ChanceScreen::ChanceCardSprite(int card, const std::string& deviceLanguage) {
    const std::vector<std::string>& names = PlayerManager::ChanceCardNames();
    // Cards count from 1 and the names from 0, so card 12 reads names[11]. A number outside the
    // list gives an empty path.
    if (card < 1 || card > static_cast<int>(names.size())) return {};
    const bool ownCards = deviceLanguage == "en" || deviceLanguage == "fr" || deviceLanguage == "de" ||
                          deviceLanguage == "es" || deviceLanguage == "pt";
    return "Sprites/Chance/" + (ownCards ? deviceLanguage : std::string("en")) + "/" + names[card - 1];
}

void ChanceScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    bind.RequireEach(canvas, {{"Chance", &Chance}});
    SelectionChance = bind.Require(Chance.Get(), "Selection");
    ResultChance = bind.Require(Chance.Get(), "Result");
    // Each button under the face-down side gets the same listener, with nothing to tell the cards
    // apart.
    if (engine::SceneObject* selection = SelectionChance.Get())
        for (engine::Button* button : selection->FindComponents<engine::Button>())
            button->AddListener([this] { ui_.DoChanceSelection(); });
    if (engine::SceneObject* result = ResultChance.Get())
        if (auto* button = result->FindComponent<engine::Button>()) button->AddListener([this] { ui_.DoChanceResult(); });
}

void ChanceScreen::PlayerChance() {
    if (engine::SceneObject* dim = ui_.Dimming.Get()) dim->SetActive(true);
    if (engine::SceneObject* chance = Chance.Get()) chance->SetActive(true);
    ui_.Sound().PlayPickChance();

    // The face-down side must already be shown, or this list is empty and nothing is dealt. Chance
    // is activated above for the same reason.
    const std::vector<engine::SceneObject*> rects = ShownRects(SelectionChance.Get());
    std::vector<screens::ObjectRef> cards;
    // Starts at 1 to pass over the Selection object itself, and stops early when fewer than three
    // are there.
    for (size_t i = 1; i <= 3 && i < rects.size(); ++i) cards.emplace_back(rects[i]);
    for (const screens::ObjectRef& ref : cards) {
        engine::SceneObject& card = *ref.Get();
        // A deal still running from an earlier landing must not pull the cards away again.
        ui_.World().Tweens().Stop(card, false);
        card.SetAnchoredPosition(kDealFrom);
        card.SetLocalScale({0, 0, 0});
    }
    // Both chains start only after each card is back at the deal point with no size, so the later
    // cards stay unseen until their turn.
    DealCard(cards, 0);
    GrowCard(cards, 0);
}

void ChanceScreen::DoChanceSelection() {
    if (engine::SceneObject* selection = SelectionChance.Get()) selection->SetActive(false);
    if (engine::SceneObject* result = ResultChance.Get()) result->SetActive(true);
    ui_.Sound().PlaySFX("Victory");

    // The reveal goes by position in this list: 1 is the backdrop that fades in, 2 the group that
    // grows. Reordering the objects under Result changes what gets animated.
    const std::vector<engine::SceneObject*> rects = ShownRects(ResultChance.Get());
    engine::TweenService& tweens = ui_.World().Tweens();
    if (rects.size() > 1)
        if (auto* backdrop = rects[1]->GetComponent<engine::Image>()) {
            backdrop->SetAlpha(0);
            tweens.Alpha(*backdrop, 1, kBackdropFadeSeconds);
        }
    if (rects.size() > 2) {
        engine::SceneObject& group = *rects[2];
        tweens.Stop(group, false);
        group.SetLocalScale({0, 0, 0});
        screens::ObjectRef groupRef(&group);
        // The punch waits for the growth to finish, since both work on the scale of the same
        // object.
        tweens.Scale(group, 1, kCardGrowSeconds).OnComplete([groupRef] {
            if (engine::SceneObject* g = groupRef.Get())
                g->GetWorld()->Tweens().PunchScale(*g, {kCardPunch, kCardPunch, kCardPunch}, kCardPunchSeconds, 10, 1);
        });
    }

    PlayerManager::Reseed(ui_.World().GetPlatform());
    ChanceCard = ui_.World().GetPlatform().GetRandom().Range(1, 20);
    // Replaced before the picture, the voice and the later action read the number, so all three
    // agree. A roll of 8 and a roll of 12 both end as 12.
    if (ChanceCard == kNeverDrawn) ChanceCard = kDrawnInstead;

    if (engine::SceneObject* result = ResultChance.Get()) {
        // The card's picture goes to the second image found under Result, so this order matters as
        // well.
        const std::vector<engine::Image*> images = result->FindComponents<engine::Image>(true);
        if (images.size() > 1)
            images[1]->SetSprite(ChanceCardSprite(ChanceCard, ui_.World().GetPlatform().GetDevice().language));
    }
    ui_.Sound().PlayChanceVO(ChanceCard);

    engine::SceneObject* hint = ui_.FindNamedComponent(ResultChance.Get(), "CardHint");
    // Only hint work may follow this return; a screen without the hint skips it all.
    if (!hint) return;
    hint->SetActive(false);
    ui_.World().Timers().Stop(kCardHintTimer);
    screens::ObjectRef hintRef(hint);
    // Each frame of the tap is measured from this fixed spot, so the offsets do not add up over
    // the loops.
    const engine::Vec3 rest = hint->LocalPosition();
    ui_.World().Timers().Once(kCardHintDelay, [hintRef, rest] {
        engine::SceneObject* h = hintRef.Get();
        if (!h) return;
        h->SetActive(true);
        h->GetWorld()->Tweens().Float(0, 1, kCardHintTapSeconds, [hintRef, rest](float u) {
            // The sine gives 0 at u = 0, the full 22 at u = 0.5 and about 0 again at u = 1, so the
            // hand goes out and back in one pass and the loop restarts without a jump. The ease
            // stays linear because the sine already shapes the motion.
            const float in = kCardHintTapDistance * std::sin(u * 3.14159265f);
            if (engine::SceneObject* o = hintRef.Get()) o->SetLocalPosition({rest.x - in, rest.y + in, rest.z});
        }, h).SetEase(engine::Ease::Linear).SetLoops(true);
    }, kCardHintTimer, hint);
}

void ChanceScreen::DoChanceResult() {
    ui_.Sound().PlaySFX("SpinWheelVictory");
    if (engine::SceneObject* hint = ui_.FindNamedComponent(ResultChance.Get(), "CardHint")) {
        // Covers both cases: a quick tap finds the timer still waiting, a later one finds the
        // looping tween.
        ui_.World().Timers().Stop(kCardHintTimer);
        ui_.World().Tweens().Stop(*hint, true);
        hint->SetActive(false);
    }
    // Turns the face-down side up again for the next PlayerChance, before the action runs.
    if (engine::SceneObject* selection = SelectionChance.Get()) selection->SetActive(true);
    if (engine::SceneObject* result = ResultChance.Get()) result->SetActive(false);
    ui_.Players().RunChanceAction(ChanceCard);
}

}  // namespace Managers
