// Every change of money checked against the rule that caused it, after every frame of automatic
// play: a purchase asks for the property's price (a free ticket for a colour card's property);
// rent and a customer's payment for the price, or twice the price when one owner holds the whole
// colour pair; passing GO pays a salary of $2; leaving jail costs $2; each bill counted moves the
// child's money by one dollar, towards the bank on the buy, rent and jail panels and into the
// wallet on the get-paid and pass-GO panels; a money card gives or takes its amount (-$3, +$5,
// +$3, +$2); the loss screen marks the child's money -1. A friend gains the single price when the
// rent panel opens, and pays the price for a purchase and for a customer visit, at the prompt and
// again on the get-paid panel, after a top-up when short ($5 more at the prompt and for a
// purchase, $4 on the panel). Any other change of anyone's money is wrong. It reads the game
// through GameAccess; as an observer of the frame loop it stops the game at the first wrong amount.
#pragma once

#include <optional>
#include <string>

#include "engine/backend/FrameLoop.h"
#include "game/autoplay/GameAccess.h"

namespace Autoplay {

class AmountChecker : public engine::FrameObserver {
public:
    static constexpr int kSalary = 2;
    static constexpr int kJailFee = 2;
    // A friend short of the price is first given this much more than the price.
    static constexpr int kVisitTopUp = 5, kPurchaseTopUp = 5, kPanelTopUp = 4;

    explicit AmountChecker(const GameAccess& access) : access_(access) {}

    // Call after every frame, once the access has read it; the first wrong amount, in words, or nothing.
    std::optional<std::string> Check();
    void AfterFrame(engine::FrameLoop&) override;
    const std::optional<std::string>& Broken() const { return broken_; }
    // How many payments were held to their rule, and how many changes of someone's money.
    int Payments() const { return payments_; }
    int Changes() const { return changes_; }

private:
    enum class Payment { None, Buy, Rent, Paid, PassGo, Jail };

    std::optional<std::string> StartedPayment(const GameView& before, const GameView& v);
    std::optional<std::string> ChildMoney(const GameView& before, const GameView& v) const;
    std::optional<std::string> FriendsMoney(const GameView& before, const GameView& v) const;

    const GameAccess& access_;
    std::optional<std::string> broken_;
    GameView before_;
    bool watching_ = false;  // before_ is a frame of the same board
    Payment payment_ = Payment::None;
    int payments_ = 0, changes_ = 0;
};

}  // namespace Autoplay
