#include "game/autoplay/InvariantChecker.h"

#include <string_view>

#include "engine/anim/TweenService.h"
#include "engine/world/World.h"

namespace Autoplay {

namespace {

using Managers::PlayerNames;
using Managers::TileNames;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsBill(const engine::SceneObject& o) {
    const std::string& n = o.Name();
    // The first letter turns nearly every object away before a comparison is made.
    if (n.empty() || (n[0] != 'O' && n[0] != 'F')) return false;
    return StartsWith(n, "OneMoney") || StartsWith(n, "FreeMoney");
}

// Shown bills at and under an object. Plain recursion: this runs after every frame.
int ShownBills(const engine::SceneObject& o) {
    if (!o.Shown()) return 0;
    int bills = IsBill(o) ? 1 : 0;
    for (const auto& k : o.Children()) bills += ShownBills(*k);
    return bills;
}

std::string Name(TileNames t) { return std::string(Managers::TileName(t)); }
std::string Name(PlayerNames p) { return std::string(Managers::PlayerName(p)); }

}  // namespace

int CountBills(engine::World& world) {
    int bills = 0;
    for (engine::SceneObject* root : world.Roots()) bills += ShownBills(*root);
    return bills;
}

void InvariantChecker::StartBoard() {
    owners_.fill(std::nullopt);
    amountPaid_ = 0;
    paymentOwed_ = 0;
}

void InvariantChecker::AfterFrame(engine::FrameLoop& loop) {
    broken_ = Check(loop.GetWorld());
    if (broken_) loop.Stop();
}

std::optional<std::string> InvariantChecker::Check(engine::World& world) {
    if (auto broken = Timers(world)) return broken;
    const GameView& v = access_.View();
    if (!v.board || !v.screens || !v.bound) return std::nullopt;  // between boards
    for (auto check : {&InvariantChecker::Ownership, &InvariantChecker::Token, &InvariantChecker::Prompt,
                       &InvariantChecker::Money})
        if (auto broken = (this->*check)(v)) return broken;
    return Bills(world, v);
}

std::optional<std::string> InvariantChecker::Timers(engine::World& world) {
    // Nothing of an unloaded scene waits to fire.
    const auto pending = world.Timers().Pending();
    const GameView& v = access_.View();
    if (world.SceneName() != scene_ || v.tiles != board_) {
        scene_ = world.SceneName();
        board_ = v.tiles;
        StartBoard();
        for (const auto& t : pending)
            for (auto id : ownerless_)
                if (t.id == id) return "timer \"" + t.name + "\" of the previous scene still waits to fire";
    }
    ownerless_.clear();
    for (const auto& t : pending) {
        if (t.owned && !t.ownerAlive)
            return "timer \"" + t.name + "\" is still waiting for an object that no longer exists";
        if (!t.owned) ownerless_.push_back(t.id);
    }
    if (world.Tweens().CountLostTargets() > 0) return std::string("a tween still runs on an object that no longer exists");
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Ownership(const GameView& v) {
    // Ownership only grows, one owner a property, one marker a property.
    for (TileNames t : v.properties) {
        const SpaceView& space = v.Space(t);
        std::optional<PlayerNames>& seen = owners_[static_cast<size_t>(Managers::ToInt(t))];
        if (seen && space.owner != *seen)
            return Name(t) + " changed owner from " + Name(*seen) + " to " + Name(space.owner);
        if (space.owner != PlayerNames::None) seen = space.owner;
        if (space.marker != (space.owner != PlayerNames::None))
            return Name(t) + (space.marker ? " has an owner marker but no owner" : " has an owner but no marker");
        if (space.markers > 1) return Name(t) + " carries " + std::to_string(space.markers) + " owner markers";
    }
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Token(const GameView& v) {
    // The token stands on a space of the board (on the space it is at, once it stops).
    if (v.tokenGone) return std::string("the child's token is gone");
    if (!v.tokenOnSpace) return "the child's token is off the board (under \"" + v.tokenUnder + "\")";
    if (!v.isMoving && v.tokenSpace != v.childAt) return "the child's token stands away from its space " + Name(v.childAt);
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Prompt(const GameView& v) {
    // The prompt is a toggle: up while the token moves or over a turn panel means one flip too many.
    if (!v.Shown(Panel::TurnPrompt)) return std::nullopt;
    // A jailed throw and the money cards leave IsMoving set with the turn already passed
    // (canRoll back on); only a move still under way (no roll allowed) is a real fault.
    if (v.isMoving && !v.canRoll) return std::string("the turn prompt is up while the token moves");
    for (Panel p : {Panel::Buy, Panel::Rent, Panel::Chance, Panel::PassGo, Panel::InJail, Panel::GoToJail,
                    Panel::TurnIndicator, Panel::Intro, Panel::PlaneDrop, Panel::Paid})
        if (v.Shown(p)) return "the turn prompt is up over \"" + std::string(PanelName(p)) + "\"";
    // At rest the balance label tells the truth.
    if (v.hasBalance && v.balance != v.balanceOfMoney)
        return "the balance label reads \"" + v.balance + "\" but the child has " + v.balanceOfMoney;
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Money(const GameView& v) {
    // The child is out of money before a payment it cannot make in full, rent doubled for a whole
    // colour pair included: the loss screen's mark of -1 is the only way below zero.
    const int money = v.Money(PlayerNames::PlayerOne);
    if (money < 0 && !(v.Shown(Panel::OutOfMoney) && money == -1))
        return "the child's money went below zero: " + std::to_string(money);
    // A friend short of money is topped up before paying.
    for (PlayerNames f : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
        if (v.Money(f) < 0) return Name(f) + "'s money is negative: " + std::to_string(v.Money(f));
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Bills(engine::World& world, const GameView& v) {
    // At most ten bills; each bill counted once; never more counted than owed.
    // Bills come and go only with the tree's shape: count again only when it changed.
    if (world.ShapeVersion() != billsVersion_) {
        billsVersion_ = world.ShapeVersion();
        bills_ = CountBills(world);
    }
    if (bills_ > kMostBills) return std::to_string(bills_) + " bills lie on the screen (at most " + std::to_string(kMostBills) + ")";
    if (v.paymentOwed != paymentOwed_ || v.amountPaid < amountPaid_) {
        paymentOwed_ = v.paymentOwed;  // a new payment starts its count again
    } else if (v.amountPaid > amountPaid_ + 1) {
        return "one frame counted " + std::to_string(v.amountPaid - amountPaid_) + " bills at once";
    }
    amountPaid_ = v.amountPaid;
    if (v.amountPaid > v.paymentOwed && v.paymentOwed > 0)
        return "counted " + std::to_string(v.amountPaid) + " bills for a payment of " + std::to_string(v.paymentOwed);
    return std::nullopt;
}

}  // namespace Autoplay
