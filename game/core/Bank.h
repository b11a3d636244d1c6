// The players' money: one wallet a player, and the only code that changes a balance. The rules
// and the payment screens ask it to Pay or Receive and animate what it decided; the balance label
// and the automatic play's checker follow its Changed event. A board-scoped model owned by the
// player manager: it touches no scene object and never reaches another manager.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/ListenerList.h"
#include "game/core/GameTypes.h"

namespace Managers {

class Bank {
public:
    static constexpr int32_t kStartingMoney = 20;
    // The balance the out-of-money ending marks the child with, so the standings show the loss.
    static constexpr int32_t kOutOfMoney = -1;

    // Why money moved, so a listener can check each payment against the rule behind it.
    enum class Reason {
        Purchase,        // the child counts out a property's price
        Rent,            // the child counts out rent to a friend
        RentIncome,      // the friend who owns the space takes the rent
        Salary,          // passing GO
        JailFee,         // paid to leave jail
        CustomerVisit,   // a friend pays for visiting one of the child's properties
        CustomerIncome,  // the child counts in a customer's payment
        FriendPurchase,  // a friend buys a property
        TopUp,           // a friend short of a price is handed money first
        ChanceCard,
        OutOfMoney,      // the out-of-money ending
        Set,             // set outright (tests, a prepared game)
    };
    struct Change {
        PlayerNames player;
        int32_t before;
        int32_t after;
        Reason reason;
    };

    // Four wallets of kStartingMoney.
    Bank();

    // The dollars a player holds (the game's MoneyCount).
    int32_t MoneyCount(PlayerNames player) const;
    // Takes `amount` from a player's wallet; a balance may go below zero only through a doubled
    // rent the rules let the child start (the checker knows that case).
    void Pay(PlayerNames payer, int32_t amount, Reason why);
    // Adds `amount` to a player's wallet.
    void Receive(PlayerNames payee, int32_t amount, Reason why);
    // A friend who holds less than `price` is first handed `price` + `extra`; friends never run out.
    void TopUpToPay(PlayerNames payer, int32_t price, int32_t extra);
    // The child cannot pay: its balance reads kOutOfMoney from now on.
    void MarkOutOfMoney(PlayerNames player);
    // Sets a balance outright (a test or a prepared game); listeners hear it like any change.
    void Set(PlayerNames player, int32_t dollars);

    // Raised after every change, with the balance before and after it.
    engine::ListenerList<const Change&> Changed;

private:
    void Move(PlayerNames player, int32_t to, Reason why);
    static size_t Slot(PlayerNames player);
    std::array<int32_t, 4> wallets_{};
};

}  // namespace Managers
