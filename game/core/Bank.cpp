/*
 * Apart from the opening fill, every balance change ends in Move; the other methods only work out
 * the balance to hand it.
 */
#include "game/core/Bank.h"

#include <stdexcept>
#include <string>

namespace Managers {

Bank::Bank() { wallets_.fill(kStartingMoney); }

size_t Bank::Slot(PlayerNames player) {
    const auto slot = static_cast<size_t>(player);
    // PlayerNames::None has the value 4, one past the last wallet, so it throws here instead of
    // indexing outside the array.
    if (slot >= 4) throw std::out_of_range("Bank: no wallet for player " + std::string(PlayerName(player)));
    return slot;
}

int32_t Bank::MoneyCount(PlayerNames player) const { return wallets_[Slot(player)]; }

void Bank::Move(PlayerNames player, int32_t to, Reason why) {
    int32_t& wallet = wallets_[Slot(player)];
    // Built before the assignment below, because wallet is a reference and the old balance would
    // be lost.
    const Change change{player, wallet, to, why};
    wallet = to;
    Changed.Invoke(change);
}

void Bank::Pay(PlayerNames payer, int32_t amount, Reason why) { Move(payer, MoneyCount(payer) - amount, why); }

void Bank::Receive(PlayerNames payee, int32_t amount, Reason why) { Move(payee, MoneyCount(payee) + amount, why); }

void Bank::TopUpToPay(PlayerNames payer, int32_t price, int32_t extra) {
    // With 5 held, a price of 8 and an extra of 2, the payer receives 10 and holds 15.
    if (MoneyCount(payer) < price) Receive(payer, price + extra, Reason::TopUp);
}

void Bank::MarkOutOfMoney(PlayerNames player) { Move(player, kOutOfMoney, Reason::OutOfMoney); }

void Bank::Set(PlayerNames player, int32_t dollars) { Move(player, dollars, Reason::Set); }

}  // namespace Managers
