/*
 * Asks after each frame whether the game is over; the first reason found goes into the report, and
 * the loop is stopped. A quit comes before an ending, and an ending before being stuck, so a
 * finished game is not called a soft-lock. SceneLoaded and the view leave marks in boardAgain_ and
 * victory_, which Ended can still use on a later frame, when the ending screen may be gone.
 */
#include "game/autoplay/Referee.h"

#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/GameWatch.h"
#include "game/autoplay/LivePlayer.h"

namespace Autoplay {

// Looks one level below each shown canvas, so nested panels go unnamed.
std::string ShownPanels(engine::World& world) {
    std::string out;
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->GetComponent<engine::Canvas>() || !root->Shown()) continue;
        for (auto& k : root->Children())
            if (k->Shown()) out += (out.empty() ? "" : ", ") + k->Name();
    }
    return out.empty() ? "nothing" : out;
}

void Referee::SceneLoaded() {
    if (watch_.EndSeen()) boardAgain_ = true;
}

void Referee::AfterFrame(engine::FrameLoop& loop) {
    engine::World& world = loop.GetWorld();
    const double now = loop.Now();
    if (world.GetPlatform().QuitRequested()) report_.Finish(Outcome::Error, "the game quit");
    else if (!Ended(world, now) && !(player_ && Stuck(world, now))) return;
    loop.Stop();
}

bool Referee::Ended(engine::World& world, double now) {
    // The ending: the victory or loss screen, or the model's end of the game.
    const GameView& v = access_.View();
    // Keeps the last result for frames where the view lacks these parts; a shown ending panel
    // overrules the owner count.
    if (v.screens && v.endGame && v.tiles) {
        victory_ = watch_.CountOwners(v);
        if (v.Shown(Panel::SellOut)) victory_ = true;
        if (v.Shown(Panel::OutOfMoney)) victory_ = false;
    }
    // Without the tapped >= 0 test, the -1 of an untapped game would pass at once: at 0 s, 0 -
    // (-1) >= 1.
    const double tapped = player_ ? player_->EndingTapped() : -1;
    if (!watch_.EndSeen() ||
        !(world.SceneName() == kMenuScene || boardAgain_ || (tapped >= 0 && now - tapped >= kEndingSettles)))
        return false;
    report_.Finish(victory_ ? Outcome::Victory : Outcome::Loss, "");
    return true;
}

bool Referee::Stuck(engine::World& world, double now) {
    // LastCanGoOn moves only when the player looks, not during a gesture, so the limit must be
    // longer than a gesture and the pause after it.
    if (now - player_->LastCanGoOn() > settings_.softLockSeconds) {
        std::string why = "nothing to tap or drag for " + Seconds(settings_.softLockSeconds) + " s; shown: " + ShownPanels(world);
        if (watch_.EndSeen()) why += "; the game is over but no ending screen shows";
        report_.Finish(Outcome::SoftLock, why);
    } else if (now - watch_.LastProgress() > settings_.stallSeconds) {
        report_.Finish(Outcome::SoftLock, "no throw, payment, move or purchase for " + Seconds(settings_.stallSeconds) +
                                              " s though the child keeps playing; shown: " + ShownPanels(world));
    } else if (now > settings_.mostGameSeconds) {
        report_.Finish(Outcome::NoEnding, "no ending after " + Seconds(now) + " s of game time");
    } else {
        return false;
    }
    return true;
}

}  // namespace Autoplay
