/*
 * Makes the choices of the two players and the random numbers behind them. A Decide call picks
 * from the targets now on the screen, hands the finger a tap or a drag and describes the gesture
 * in what. Child works down a fixed order of things to react to and remembers between calls what
 * it has to undo; Monkey keeps nothing but its generator. Each player draws from its own
 * PlayRandom, so adding, dropping or reordering a draw changes the later choices for the same
 * seed.
 */
#include "game/autoplay/Players.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace Autoplay {

namespace {

constexpr float kPi = 3.14159265f;

std::string Where(engine::Vec2 p) {
    std::ostringstream s;
    s << "(" << std::lround(p.x) << "," << std::lround(p.y) << ")";
    return s.str();
}

// std::clamp needs a lower bound that isn't above the upper one, so the screen must measure at
// least twice the margin each way: 120 for the margin of 60 that Flick uses.
engine::Vec2 Clamp(engine::Vec2 p, engine::Vec2 screen, float margin) {
    return {std::clamp(p.x, margin, screen.x - margin), std::clamp(p.y, margin, screen.y - margin)};
}

bool TapOn(const Target& t, engine::Finger& finger, std::string& what) {
    finger.Tap(t.at);
    what = "tap " + t.name + " " + Where(t.at);
    return true;
}

// A throw: a short drag that is still moving when the finger lets go.
bool Flick(const Target& die, engine::Vec2 screen, PlayRandom& rng, engine::Finger& finger, std::string& what) {
    const float angle = rng.Range(0.0f, 2 * kPi);
    // 90 to 240 units in 5 to 12 frames make 7.5 to 48 units a frame on average, less when Clamp
    // shortens the drag near an edge.
    const float length = rng.Range(90.0f, 240.0f);
    const engine::Vec2 to = Clamp(die.at + engine::Vec2{std::cos(angle), std::sin(angle)} * length, screen, 60);
    const int frames = rng.Range(5, 12);
    finger.Drag(die.at, to, frames);
    what = "flick " + die.name + " " + Where(die.at) + " to " + Where(to);
    return true;
}

bool DragOnto(const Target& what_, const Target& onto, PlayRandom& rng, engine::Finger& finger, std::string& what) {
    finger.Drag(what_.at, onto.at, rng.Range(4, 8));
    what = "drag " + what_.name + " " + Where(what_.at) + " onto " + onto.name + " " + Where(onto.at);
    return true;
}

// Gives the caller's own Target, not a copy, so the result must not outlive the look it came from.
// A list of one takes no draw, since Range(0, 0) returns at once.
const Target* Pick(const std::vector<const Target*>& list, PlayRandom& rng) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(rng.Range(0, static_cast<int>(list.size()) - 1))];
}

// Falls back to any drop place when no name contains "Bank", and gives null when there are none,
// which callers must check.
const Target* Bank(const ScreenLook& look, PlayRandom& rng) {
    std::vector<const Target*> banks, any;
    for (const Target& d : look.dropPlaces) {
        any.push_back(&d);
        if (d.name.find("Bank") != std::string::npos) banks.push_back(&d);
    }
    return Pick(banks.empty() ? any : banks, rng);
}

class Child : public Player {
public:
    explicit Child(uint64_t seed) : rng_(seed) {}

    float Pause() override { return rng_.Range(0.25f, 0.9f); }

    bool Decide(const ScreenLook& look, engine::Vec2 screen, engine::Finger& finger, std::string& what) override {
        // The game is over: the ending screen's button.
        if (const Target* t = look.First(Role::Ending)) return TapOn(*t, finger, what);
        // Asked whether to leave: stay.
        if (const Target* t = look.First(Role::QuitCancel)) return TapOn(*t, finger, what);
        if (look.HasRole(Role::Resume)) return InPauseMenu(look, finger, what);
        if (const Target* t = look.First(Role::TrophyClose)) return TapOn(*t, finger, what);
        // The board view opened a moment ago: close it again.
        if (boardViewOpen_) {
            // Cleared before the button is looked for, so a missing button doesn't leave the child
            // trying to close the view later.
            boardViewOpen_ = false;
            if (const Target* t = look.First(Role::BoardView)) return TapOn(*t, finger, what);
        }
        // Everything above is answered even while CanGoOn is false; what follows waits for it.
        if (!look.CanGoOn()) return false;
        // Now and then, at a calm moment, a look at the big board or a pause.
        if (const Target* t = look.First(Role::Pause); t && rng_.Chance(0.04f)) return TapOn(*t, finger, what);
        if (const Target* t = look.First(Role::BoardView); t && rng_.Chance(0.04f)) {
            // The same button closes the view, and the flag makes a later call tap it before going
            // on with play.
            boardViewOpen_ = true;
            return TapOn(*t, finger, what);
        }
        if (const Target* die = look.First(Role::Die)) return Flick(*die, screen, rng_, finger, what);
        if (const Target* bill = look.First(Role::Bill)) {
            // Without a drop place the bill is left alone and the progress targets get their turn.
            if (const Target* bank = Bank(look, rng_)) return DragOnto(*bill, *bank, rng_, finger, what);
        }
        if (const Target* t = Pick(look.All(Role::Progress), rng_)) return TapOn(*t, finger, what);
        return false;
    }

private:
    // Tries a switch or the quit question now and then, sets the switches back, then resumes.
    bool InPauseMenu(const ScreenLook& look, engine::Finger& finger, std::string& what) {
        // A switch the child changed is set back with a chance of 0.7 on each look.
        for (const Target* s : look.All(Role::Switch))
            if (switched_.count(s->name) && !rng_.Chance(0.3f)) {
                switched_.erase(s->name);
                return TapOn(*s, finger, what);
            }
        // Resume waits until the changed switches are back, so play doesn't go on with altered
        // settings. With a switch, quit and resume all shown, a call taps a switch 25% of the
        // time, quit 15% (0.75 * 0.2) and resume 60%.
        if (switched_.empty()) {
            if (const Target* s = Pick(look.All(Role::Switch), rng_); s && rng_.Chance(0.25f)) {
                switched_.insert(s->name);
                return TapOn(*s, finger, what);
            }
            if (const Target* q = look.First(Role::Quit); q && rng_.Chance(0.2f)) return TapOn(*q, finger, what);
            if (const Target* r = look.First(Role::Resume)) return TapOn(*r, finger, what);
        }
        return false;
    }

    PlayRandom rng_;
    bool boardViewOpen_ = false;
    // Names of the switches tapped once and not yet set back.
    std::set<std::string> switched_;
};

class Monkey : public Player {
public:
    explicit Monkey(uint64_t seed) : rng_(seed) {}

    float Pause() override { return rng_.Range(0.05f, 0.6f); }

    bool Decide(const ScreenLook& look, engine::Vec2 screen, engine::Finger& finger, std::string& what) override {
        // Leaving the game would end it early; everything else is fair game.
        std::vector<const Target*> reachable;
        for (const Target& t : look.targets)
            if (t.role != Role::QuitConfirm) reachable.push_back(&t);
        const engine::Vec2 anywhere{rng_.Range(0.0f, screen.x), rng_.Range(0.0f, screen.y)};
        // 0 to 4 tap, 5 to 7 drag, 8 and 9 flick: half, three tenths and a fifth of the gestures.
        const int kind = rng_.Range(0, 9);
        const Target* t = rng_.Chance(0.8f) ? Pick(reachable, rng_) : nullptr;
        engine::Vec2 from = t ? t->at : anywhere;
        if (kind <= 4) {  // a tap
            finger.Tap(from);
            what = "monkey tap " + (t ? t->name + " " : std::string()) + Where(from);
        } else if (kind <= 7) {  // a drag, onto a drop place or anywhere
            const Target* onto = rng_.Chance(0.6f) ? Bank(look, rng_) : nullptr;
            const engine::Vec2 to = onto ? onto->at : engine::Vec2{rng_.Range(0.0f, screen.x), rng_.Range(0.0f, screen.y)};
            finger.Drag(from, to, rng_.Range(3, 25));
            what = "monkey drag " + (t ? t->name + " " : std::string()) + Where(from) + " to " + Where(to);
        } else {  // a flick: fast and short, sometimes off the screen's edge
            const float angle = rng_.Range(0.0f, 2 * kPi);
            // Not passed through Clamp as in Flick, since ending off the screen is wanted here.
            const engine::Vec2 to = from + engine::Vec2{std::cos(angle), std::sin(angle)} * rng_.Range(30.0f, 400.0f);
            finger.Drag(from, to, rng_.Range(2, 6));
            what = "monkey flick " + (t ? t->name + " " : std::string()) + Where(from) + " to " + Where(to);
        }
        return true;
    }

private:
    PlayRandom rng_;
};

}  // namespace

uint64_t PlayRandom::Next() {
    // splitmix64: tiny, fast and the same everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int PlayRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The difference is widened before 1 is added, so the sum can't overflow, but hi - lo itself
    // must fit an int. Range(0, 9) has a span of 10, and a draw of 27 gives 7.
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
}

float PlayRandom::Range(float lo, float hi) {
    // Dropping 11 bits leaves 53, as many as a double holds exactly, and the factor is 2 to the
    // power of -53, so u runs from 0 to just below 1. Rounding u to float can still reach 1, so hi
    // itself can come out.
    const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + static_cast<float>(u) * (hi - lo);
}

std::unique_ptr<Player> MakeChild(uint64_t seed) { return std::make_unique<Child>(seed); }
std::unique_ptr<Player> MakeMonkey(uint64_t seed) { return std::make_unique<Monkey>(seed); }

}  // namespace Autoplay
