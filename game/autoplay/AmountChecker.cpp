/*
 * Checks the game's money while it runs, by comparing the view after a frame with the copy kept
 * from the frame before. Three checks run in turn: what a newly started payment asks for, the
 * child's balance, then the friends' balances. The first mismatch becomes a sentence that is
 * stored and stops the frame loop. The payment check must come first, because it records the kind
 * of payment that tells the child's check whether counted bills add or subtract.
 */
#include "game/autoplay/AmountChecker.h"

#include <array>

namespace Autoplay {

namespace {

using Managers::PlayerNames;
using Managers::TileNames;

std::string Name(TileNames t) { return std::string(Managers::TileName(t)); }
std::string Name(PlayerNames p) { return std::string(Managers::PlayerName(p)); }
std::string Dollars(int n) { return (n < 0 ? "-$" : "$") + std::to_string(n < 0 ? -n : n); }
// The sign goes before the dollar amount, so -3 gives "-$3" and 0 gives "+$0".
std::string Signed(int n) { return (n < 0 ? "-" : "+") + Dollars(n < 0 ? -n : n); }

// What a money card gives or takes, by card.
int CardMoney(int card) {
    switch (card) {
        case 2: return -3;
        case 5: return 5;
        case 19: return 3;
        case 20: return 2;
        // Zero means the card moves no money; ChildMoney then leaves the card out of its sum and
        // its message.
        default: return 0;
    }
}

// A friend's charge for a visit or a purchase: the price, after a top-up when it falls short.
int Charge(int money, int price, int topUp) { return money < price ? money + price + topUp - price : money - price; }

// Rent or a customer's payment for a property: its price, doubled for a whole colour pair.
struct Rule {
    // The amount is compared with the bills asked for; the reason only goes into the message.
    int amount;
    std::string why;
};

// With a price of 3, the result is 3, or 6 once WholePair holds for the space.
Rule PairRule(const GameView& v, TileNames t) {
    const int price = v.Space(t).price;
    if (v.WholePair(t))
        return {2 * price, "twice the price of " + Name(t) + ", " + Dollars(price) + ": " + Name(v.Space(t).owner) +
                               " holds the whole colour pair"};
    return {price, "the price of " + Name(t)};
}

}  // namespace

void AmountChecker::AfterFrame(engine::FrameLoop& loop) {
    broken_ = Check();
    if (broken_) loop.Stop();
}

// Two frames are comparable only if both were in play with the same players and tiles. The first
// frame of a board therefore just sets the baseline.
std::optional<std::string> AmountChecker::Check() {
    const GameView& v = access_.View();
    const bool inPlay = v.board && v.screens && v.bound;
    const bool sameBoard = watching_ && inPlay && v.players == before_.players && v.tiles == before_.tiles;
    std::optional<std::string> wrong;
    if (sameBoard) {
        wrong = StartedPayment(before_, v);
        if (!wrong) wrong = ChildMoney(before_, v);
        if (!wrong) wrong = FriendsMoney(before_, v);
        for (size_t i = 0; i < v.money.size(); ++i) changes_ += v.money[i] != before_.money[i] ? 1 : 0;
    } else {
        // Forget the old payment, so that it can't decide the sign of bills counted on another
        // board.
        payment_ = Payment::None;
    }
    watching_ = inPlay;
    // The baseline moves on even after a mismatch, so the next comparison starts from the amounts
    // now shown.
    if (inPlay) before_ = v;
    return wrong;
}

// Returns nothing both when no payment starts in this frame and when the amount asked for fits the
// rule.
std::optional<std::string> AmountChecker::StartedPayment(const GameView& before, const GameView& v) {
    // A payment starts with nothing counted, and another amount or another panel than the last.
    auto kind = [](const GameView& g) {
        // The order decides when several panels are shown: the first match names the payment.
        if (g.Shown(Panel::PassGo)) return Payment::PassGo;
        if (g.Shown(Panel::Buy)) return Payment::Buy;
        if (g.Shown(Panel::Rent)) return Payment::Rent;
        if (g.Shown(Panel::Paid)) return Payment::Paid;
        if (g.Shown(Panel::InJail)) return Payment::Jail;
        return Payment::None;
    };
    const Payment now = kind(v);
    const bool panelOpened = now != kind(before) && now != Payment::None && now != Payment::Jail;
    // The drop in the paid count catches a repeat of the same amount on the same panel: after a
    // purchase of 2, owed stays 2 but paid falls from 2 to 0. Opening the jail panel alone doesn't
    // count as a start.
    const bool counting = v.paymentOwed != before.paymentOwed || v.amountPaid < before.amountPaid || panelOpened;
    if (v.amountPaid != 0 || !counting || now == Payment::None) return std::nullopt;
    // Kept after this frame, since the bills are counted in later frames and ChildMoney needs the
    // kind then.
    payment_ = now;
    ++payments_;
    Rule rule{0, ""};
    std::string what;
    switch (now) {
        case Payment::Buy:
            what = "the purchase of " + Name(v.activeTile);
            // A free property still takes one bill, the ticket, whatever its price.
            rule = v.freeProperty ? Rule{1, "one free ticket: a colour card made it free"}
                                  : Rule{v.Space(v.activeTile).price, "the price of " + Name(v.activeTile)};
            break;
        case Payment::Rent:
            what = "the rent on " + Name(v.activeTile);
            rule = PairRule(v, v.activeTile);
            break;
        case Payment::Paid:
            what = Name(v.customer) + "'s payment for " + Name(v.customerTile);
            rule = PairRule(v, v.customerTile);
            break;
        case Payment::PassGo: what = "the salary for passing GO"; rule = {kSalary, "the salary"}; break;
        case Payment::Jail: what = "the way out of jail"; rule = {kJailFee, "the jail fee"}; break;
        case Payment::None: break;
    }
    if (v.paymentOwed == rule.amount) return std::nullopt;
    return what + " asks for " + std::to_string(v.paymentOwed) + (v.paymentOwed == 1 ? " bill" : " bills") + "; the rule gives " +
           Dollars(rule.amount) + " (" + rule.why + ")";
}

std::optional<std::string> AmountChecker::ChildMoney(const GameView& before, const GameView& v) const {
    const int from = before.Money(PlayerNames::PlayerOne), to = v.Money(PlayerNames::PlayerOne);
    // The loss screen sets the child's money to -1 whatever it held.
    if (v.Shown(Panel::OutOfMoney) && !before.Shown(Panel::OutOfMoney) && to == -1) return std::nullopt;
    int expected = from;
    std::string why;
    // A negative difference means the counter was reset for another payment, which moves no money.
    const int bills = v.amountPaid - before.amountPaid;
    if (bills > 0) {
        const bool gaining = payment_ == Payment::Paid || payment_ == Payment::PassGo;
        // Starting from 10, two bills give 12 for a customer's payment or the salary, and 8 for
        // any other kind.
        expected += gaining ? bills : -bills;
        why = std::to_string(bills) + (bills == 1 ? " bill" : " bills") + (gaining ? " counted into the wallet" : " counted onto the bank");
    }
    // A card's action closes the chance screen.
    if (before.Shown(Panel::Chance) && !v.Shown(Panel::Chance) && CardMoney(v.chanceCard) != 0) {
        // Added to the bills' effect, so a card and bills in the same frame are checked as one
        // sum.
        expected += CardMoney(v.chanceCard);
        why += (why.empty() ? "" : " and ") + std::string("chance card ") + std::to_string(v.chanceCard) + " (" +
               Signed(CardMoney(v.chanceCard)) + ")";
    }
    if (to == expected) return std::nullopt;
    return "the child's money went from " + Dollars(from) + " to " + Dollars(to) + "; " +
           (why.empty() ? "no bill, money card or loss explains a change" : "with " + why + " it should be " + Dollars(expected));
}

std::optional<std::string> AmountChecker::FriendsMoney(const GameView& before, const GameView& v) const {
    // What each friend should hold, applying this frame's events in the order the game makes them.
    std::array<int, 4> expected = before.money;
    std::array<std::string, 4> why;
    auto apply = [&](PlayerNames p, int after, const std::string& event) {
        const size_t i = static_cast<size_t>(p);
        if (i == 0 || i >= expected.size()) return;
        // The change must be worked out before the balance is overwritten on the next line.
        why[i] += (why[i].empty() ? "" : ", ") + event + " " + Signed(after - expected[i]);
        expected[i] = after;
    };
    // The owner is credited in the frame the panel opens, not as the child's bills are counted.
    if (v.Shown(Panel::Rent) && !before.Shown(Panel::Rent)) {
        const SpaceView& s = v.Space(v.activeTile);
        apply(s.owner, expected[static_cast<size_t>(s.owner)] + s.price, "rent on " + Name(v.activeTile));
    }
    // A friend with 1 facing a price of 3 is short, so the price and top-up come in and the price
    // goes out, leaving 1 plus kVisitTopUp.
    if (v.isCustomer && !before.isCustomer) {
        const size_t c = static_cast<size_t>(v.customer);
        if (c > 0 && c < expected.size())
            apply(v.customer, Charge(expected[c], v.Space(v.customerTile).price, kVisitTopUp), "a customer visit to " + Name(v.customerTile));
    }
    for (TileNames t : v.properties) {
        const PlayerNames buyer = v.Space(t).owner;
        // Only a space passing from no owner to a friend counts here; the child's own purchases
        // are checked through the bills in ChildMoney.
        if (before.Space(t).owner != PlayerNames::None || buyer == PlayerNames::None || buyer == PlayerNames::PlayerOne) continue;
        apply(buyer, Charge(expected[static_cast<size_t>(buyer)], v.Space(t).price, kPurchaseTopUp), "the purchase of " + Name(t));
    }
    // This is a second charge, apart from the visit's, with its own top-up, made when the panel
    // opens.
    if (v.Shown(Panel::Paid) && !before.Shown(Panel::Paid)) {
        const size_t c = static_cast<size_t>(v.customer);
        if (c > 0 && c < expected.size())
            apply(v.customer, Charge(expected[c], v.Space(v.customerTile).price, kPanelTopUp), "the get-paid panel for " + Name(v.customerTile));
    }
    // Friends are compared only after all events are applied, and the first one who differs is
    // reported.
    for (PlayerNames f : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree}) {
        const size_t i = static_cast<size_t>(f);
        if (v.money[i] == expected[i]) continue;
        return Name(f) + "'s money went from " + Dollars(before.money[i]) + " to " + Dollars(v.money[i]) + "; " +
               (why[i].empty() ? "nothing explains a change" : "after " + why[i] + " it should be " + Dollars(expected[i]));
    }
    return std::nullopt;
}

}  // namespace Autoplay
