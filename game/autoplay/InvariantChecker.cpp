#include "game/autoplay/InvariantChecker.h"

#include <limits>
#include <string_view>

#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/screens/UIManager.h"
#include "game/i18n/MoneyFormat.h"

namespace Autoplay {

namespace {

using Managers::GameManager;
using Managers::PlayerNames;
using Managers::TileNames;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsBill(const engine::SceneObject& o) {
    const std::string& n = o.Name();
    // The first letter turns nearly every object away before a comparison is made.
    if (n.empty() || (n[0] != 'O' && n[0] != 'F')) return false;
    return StartsWith(n, "OneMoney") || StartsWith(n, "FreeMoney");
}

bool Shown(const engine::Ref<engine::SceneObject>& r) { return r.Get() && r.Get()->Shown(); }

}  // namespace

namespace {

// Shown bills at and under an object. Plain recursion: this runs after every frame.
int ShownBills(const engine::SceneObject& o) {
    if (!o.Shown()) return 0;
    int bills = IsBill(o) ? 1 : 0;
    for (const auto& k : o.Children()) bills += ShownBills(*k);
    return bills;
}

}  // namespace

int CountBills(engine::World& world) {
    int bills = 0;
    for (engine::SceneObject* root : world.Roots()) bills += ShownBills(*root);
    return bills;
}

void InvariantChecker::StartBoard() {
    owners_.fill(std::nullopt);
    lastMoney_ = std::numeric_limits<int>::max();
    amountPaid_ = 0;
    paymentOwed_ = 0;
}

std::optional<std::string> InvariantChecker::AfterFrame(engine::World& world) {
    GameManager* root = GameManager::Of(world);
    Managers::PlayerManager* pm = root ? root->myPlayerManager.get() : nullptr;
    Managers::TileManager* tm = root ? root->myTileManager.get() : nullptr;
    Managers::UIManager* ui = root ? root->myUIManager.get() : nullptr;

    // Nothing of an unloaded scene waits to fire.
    const auto pending = world.Timers().Pending();
    const bool loaded = world.SceneName() != scene_ || tm != board_;
    if (loaded) {
        scene_ = world.SceneName();
        board_ = tm;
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

    if (!pm || !tm || !ui || !pm->CurrentPlayers.count(PlayerNames::PlayerOne)) return std::nullopt;
    if (tm->GameTiles.empty() || !tm->GameTiles.begin()->second.GameTile.Get()) return std::nullopt;  // between boards

    // Ownership only grows, one owner a property, one marker a property.
    for (const auto& [t, space] : tiles_.Of(*tm, world)) {
        const auto& tile = *space;
        const std::string_view name = Managers::TileName(t);
        std::optional<PlayerNames>& seen = owners_[static_cast<size_t>(Managers::ToInt(t))];
        if (seen && tile.Owner != *seen)
            return std::string(name) + " changed owner from " + std::string(Managers::PlayerName(*seen)) + " to " +
                   std::string(Managers::PlayerName(tile.Owner));
        if (tile.Owner != PlayerNames::None) seen = tile.Owner;
        if (tile.HasOwnerIcon() != (tile.Owner != PlayerNames::None))
            return std::string(name) + (tile.HasOwnerIcon() ? " has an owner marker but no owner" : " has an owner but no marker");
        int markers = 0;
        if (engine::SceneObject* anchor = tile.PlayerMarkerTrans.Get())
            for (auto& k : anchor->Children())
                if (!k->Name().empty() && k->Name()[0] == 'O' && StartsWith(k->Name(), "OwnerTile")) ++markers;
        if (markers > 1) return std::string(name) + " carries " + std::to_string(markers) + " owner markers";
    }

    Managers::PlayerManager::Player& child = pm->Child();
    // The token stands on a space of the board (on the space it is at, once it stops).
    engine::SceneObject* token = child.PlayerIcon.Get();
    if (!token) return std::string("the child's token is gone");
    bool onBoard = false;
    if (engine::SceneObject* under = token->Parent())
        for (auto& [t, tile] : tm->GameTiles)
            if (under == tile.PlayerMarkerTrans.Get()) {
                onBoard = true;
                break;
            }
    if (!onBoard) return "the child's token is off the board (under \"" + (token->Parent() ? token->Parent()->Name() : std::string("nothing")) + "\")";
    if (!pm->IsMoving && token->Parent() != tm->GameTiles.at(child.CurrentLocation).PlayerMarkerTrans.Get())
        return "the child's token stands away from its space " + std::string(Managers::TileName(child.CurrentLocation));

    // The prompt is a toggle: up while the token moves or over a turn panel means one flip too many.
    const bool promptUp = Shown(ui->TurnIgnition);
    if (promptUp) {
        // A jailed throw and the money cards leave IsMoving set with the turn already passed
        // (canRoll back on); only a move still under way (no roll allowed) is a real fault.
        if (pm->IsMoving && !pm->canRoll) return std::string("the turn prompt is up while the token moves");
        for (const auto* panel : {&ui->PlayerBuy, &ui->PlayerRent, &ui->Chance, &ui->PassGo, &ui->InJail, &ui->GoToJail,
                                  &ui->PlayerTurnIndicator, &ui->GameIntro, &ui->PlaneDrop, &ui->PlayerPaid})
            if (Shown(*panel)) return "the turn prompt is up over \"" + panel->Get()->Name() + "\"";
        // At rest the balance label tells the truth.
        if (engine::Label* label = ui->Balance.Label()) {
            const std::string expected = I18n::MoneyText(pm->Money.MoneyCount(PlayerNames::PlayerOne));
            if (label->text != expected)
                return "the balance label reads \"" + label->text + "\" but the child has " + expected;
        }
    }
    // The out-of-money screen marks the child's money as -1 once the game is over. Before rent
    // the child's money is checked against the single price, so counting out a doubled rent may
    // take it below zero; no other payment may.
    const int money = pm->Money.MoneyCount(PlayerNames::PlayerOne);
    const bool lost = Shown(ui->OutOfMoneyLoss) && money == -1;
    if (money < 0 && !lost && money < lastMoney_) {
        const auto landed = tm->GameTiles.find(pm->ActiveTileName);
        const bool doubledRent = Shown(ui->PlayerRent) && landed != tm->GameTiles.end() && ui->PaymentOwed > landed->second.price;
        if (!doubledRent) return "the child's money went below zero: " + std::to_string(money);
    }
    lastMoney_ = money;
    // A friend short of money is topped up before paying.
    for (PlayerNames f : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
        if (pm->Money.MoneyCount(f) < 0)
            return std::string(Managers::PlayerName(f)) + "'s money is negative: " + std::to_string(pm->Money.MoneyCount(f));

    // At most ten bills; each bill counted once; never more counted than owed.
    // Bills come and go only with the tree's shape: count again only when it changed.
    if (world.ShapeVersion() != billsVersion_) {
        billsVersion_ = world.ShapeVersion();
        bills_ = CountBills(world);
    }
    if (const int bills = bills_; bills > kMostBills)
        return std::to_string(bills) + " bills lie on the screen (at most " + std::to_string(kMostBills) + ")";
    if (ui->PaymentOwed != paymentOwed_ || ui->AmountPaid < amountPaid_) {
        paymentOwed_ = ui->PaymentOwed;  // a new payment starts its count again
    } else if (ui->AmountPaid > amountPaid_ + 1) {
        return "one frame counted " + std::to_string(ui->AmountPaid - amountPaid_) + " bills at once";
    }
    amountPaid_ = ui->AmountPaid;
    if (ui->AmountPaid > ui->PaymentOwed && ui->PaymentOwed > 0)
        return "counted " + std::to_string(ui->AmountPaid) + " bills for a payment of " + std::to_string(ui->PaymentOwed);
    return std::nullopt;
}

}  // namespace Autoplay
