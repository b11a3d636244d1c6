// Paying by hand: the buy, rent and get-paid panels, the bills that fly out of the wallet into
// their slots, the count of each bill the bank takes, the sum that builds up on screen
// (balance, sign, bills counted, new balance), and what each panel does once its bills are in.
// Every step is a timer or a tween completion; nothing waits. Timers belong to the panel's
// money holder and tweens to their objects, so nothing fires into an unloaded scene.
#include "game/money/PaymentScreen.h"

#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/ScriptManager.h"
#include "game/audio/SoundManager.h"
#include "game/board/SimpleAnimator.h"
#include "game/money/MoneyDrag.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/customisation/CustomisationScreen.h"
#include "game/i18n/Localization.h"
#include "game/i18n/MoneyFormat.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

// How each panel's scenery moves: the skyline's fade and the hint pointer's sweep.
struct SceneryRow {
    float skylineFade;
    float pointerTargetX;
    float pointerSeconds;
};
constexpr SceneryRow kBuyRow{0.7f, -287, 1.5f};
constexpr SceneryRow kRentRow{0.7f, -165, 1.5f};
constexpr SceneryRow kPaidRow{0.5f, -287, 1.2f};
constexpr float kPointerY = 15;
constexpr float kSkylineScrollSeconds = 120;

// The bills: a slot, its row and when and how fast each one flies there.
struct BillRow {
    float delay;
    const char* slot;
    bool secondRow;
    float moveSeconds;
    bool showsPointer;
};
constexpr BillRow kBills[] = {
    {0.5f, "One", false, 0.25f, true},    {0.75f, "Two", false, 0.25f, false},
    {1.0f, "Three", false, 0.35f, false}, {1.25f, "Four", false, 0.35f, false},
    {1.5f, "Five", false, 0.35f, false},  {0.5f, "One", true, 0.25f, true},
    {0.75f, "Two", true, 0.25f, false},   {1.0f, "Three", true, 0.35f, false},
    {1.25f, "Four", true, 0.35f, false},  {1.5f, "Five", true, 0.35f, false},
};
constexpr int kMaxBills = 10;
constexpr float kSecondRowY = -75;
constexpr float kBillScale = 0.29163f;
constexpr float kBillGrowSeconds = 0.35f;
constexpr float kWalletPunch = 0.3f;
constexpr float kWalletPunchSeconds = 0.4f;

// The sum: where A and C stand in their parent, and the punches and fades that bring it up.
constexpr engine::Vec2 kAStart{346, 30};
constexpr float kASettleX = -98;
constexpr float kASettleSeconds = 0.75f;
constexpr engine::Vec2 kCStart{59, 30};
// The answer's short show once the last bill is counted: the equals sign and the answer pop,
// then the answer flies into the wallet and the next control follows (1.2 s in all).
constexpr float kAnswerPopSeconds = 0.35f;
constexpr float kAnswerFlySeconds = 0.5f;
constexpr float kAnswerLandScale = 0.4f;
constexpr float kSumPunch = 0.3f;
constexpr float kSumSeconds = 1;

// A customer short of the price when the get-paid panel opens first receives price + 4.
constexpr int kPaidPanelTopUp = 4;

constexpr const char* kTablesPath = "Sprites/UIElements/BuyMenu/Tables/";
constexpr const char* kBuildingsPath = "Sprites/Board/Buildings/";


using screens::IsShown;
using screens::SetShown;
engine::Label* LabelOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Label>() : nullptr; }
engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }
void SetSprite(engine::SceneObject* o, const std::string& path) {
    if (engine::Image* image = ImageOf(o)) image->SetSprite(path);
}
// Every tween here runs in the world of the object it moves.
engine::TweenService& TweensOf(engine::SceneObject& o) { return o.GetWorld()->Tweens(); }
void Punch(engine::SceneObject& o) { TweensOf(o).PunchScale(o, {kSumPunch, kSumPunch, kSumPunch}, kSumSeconds, 10, 1); }
// Fades a sum label; `then` runs when the fade ends.
void FadeLabel(engine::SceneObject* o, float alpha, std::function<void()> then = {}, float seconds = kSumSeconds) {
    engine::Label* label = LabelOf(o);
    if (!label) return;
    engine::Tween& t = TweensOf(*o).Alpha(*label, alpha, seconds);
    if (then) t.OnComplete(std::move(then));
}

std::string BuildingSheet(TileNames t) {
    const std::string name(TileName(t));
    return kBuildingsPath + name + "/" + name;
}
std::string LineText(const ScriptManager& script, PlayerAvatarTypes speaker, TileNames t) {
    return Localization::ResolveStringValue(script.GetLine(speaker, t));
}
std::string CustomerNameKey(int avatar) {
    switch (static_cast<PlayerAvatarTypes>(avatar)) {
        case PlayerAvatarTypes::Scottie: return "Name_Scottie";
        case PlayerAvatarTypes::Dino: return "Name_Dino";
        case PlayerAvatarTypes::Penguin: return "Name_Penguin";
        case PlayerAvatarTypes::RubberDuck: return "Name_RubberDuck";
        default: return {};
    }
}
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The skyline fades in again at every opening and scrolls slowly for as long as the panel shows.
void FadeInSkyline(engine::SceneObject* skyline, float fadeSeconds) {
    auto* sky = skyline ? skyline->GetComponent<engine::TextureImage>() : nullptr;
    if (!sky) return;
    TweensOf(*skyline).Stop(*skyline, false);
    sky->SetColor({1, 1, 1, 0});
    TweensOf(*skyline).Alpha(*sky, 1, fadeSeconds).SetEase(engine::Ease::Linear);
}
void ScrollSkyline(engine::SceneObject* skyline) {
    auto* sky = skyline ? skyline->GetComponent<engine::TextureImage>() : nullptr;
    if (!sky) return;
    TweensOf(*skyline).TextureRect(*sky, {1, 0, 1, 1}, kSkylineScrollSeconds).SetEase(engine::Ease::Linear).SetLoops(true);
}
// The hint pointer sweeps from the first bill's slot towards the bank, over and over.
void SweepPointer(PaymentScreen& pay, engine::SceneObject* panel, float xOne, const SceneryRow& row) {
    engine::SceneObject* pointer = SceneBinder::Find(panel, "Pointer");
    pay.ActivePointer = pointer;
    if (!pointer) return;
    TweensOf(*pointer).Stop(*pointer, false);
    pointer->SetLocalPosition({xOne, kPointerY, 0});
    TweensOf(*pointer).LocalMoveX(*pointer, row.pointerTargetX, row.pointerSeconds).SetLoops(true);
}
float SlotOneX(engine::SceneObject* panel) {
    engine::SceneObject* one = SceneBinder::Find(SceneBinder::Find(panel, "MoneyGroup"), "One");
    return one ? one->LocalPosition().x : 0;
}
void OpenScenery(PaymentScreen& pay, engine::SceneObject* panel, TileNames t, const SceneryRow& row) {
    engine::SceneObject* skyline = SceneBinder::Find(panel, "Skyline");
    const float xOne = SlotOneX(panel);
    FadeInSkyline(skyline, row.skylineFade);
    ScrollSkyline(skyline);
    SetSprite(SceneBinder::Find(panel, "Table"), kTablesPath + pay.Screens().Tiles().GameTiles.at(t).color + "-table");
    SweepPointer(pay, panel, xOne, row);
}
// The property's building stands on the table and plays its animation for as long as it shows.
void StandBuilding(engine::SceneObject* building, TileNames t, engine::Vec3 position, engine::Vec3 scale) {
    if (!building) return;
    building->SetAnchoredPosition(position);
    building->SetLocalScale(scale);
    if (auto* old = building->GetComponent<Tools::SimpleAnimator>()) building->RemoveComponent(old);
    auto& animator = building->AddComponent<Tools::SimpleAnimator>();
    animator.InitFrames(building->GetWorld()->GetResources().List(BuildingSheet(t), engine::Resources::PictureExtensions()), false);
}

}  // namespace

// --- binding ---

void PaymentScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    bind.RequireEach(canvas, {{"Operand", &OperandVar}, {"Equals", &EqualVar}, {"PlayerRent", &PlayerRent},
                              {"GotCustomer", &GotCustomer}, {"MathBkg", &MathBkg}, {"A", &AVar}, {"C", &CVar}, {"B", &BVar},
                              {"PlayerPaid", &PlayerPaid}, {"PlayerBuy", &PlayerBuy}});
    Wallet = bind.Require("HumanWallet");

    auto firstLabel = [&bind](engine::SceneObject* panel, const char* name) -> engine::Label* {
        engine::SceneObject* o = bind.Require(panel, name);
        return o ? o->FindComponent<engine::Label>() : nullptr;
    };
    PlayerBuyPrompt = firstLabel(PlayerBuy.Get(), "PurchasePrompt");
    PlayerRentPrompt = firstLabel(PlayerRent.Get(), "RentPrompt");
    GetPaidPrompt = firstLabel(PlayerPaid.Get(), "GetPaidPrompt");
    PostBuy = bind.Require(PlayerBuy.Get(), "PostBuy");
    PreBuy = bind.Require(PlayerBuy.Get(), "PreBuy");
    // The deed after a purchase and the customer prompt's tap.
    screens::Listen(screens::ButtonOn(bind.Require(PostBuy.Get(), "Deed")), [this] { BuyDeedClick(); });
    screens::Listen(screens::ButtonOn(bind.Require(GotCustomer.Get(), "IgnitionBackground")), [this] { PlayerGetsPaid(); });
}

void PaymentScreen::HidePanels() {
    for (const ObjectRef* panel : {&PlayerBuy, &PlayerRent, &PlayerPaid}) SetShown(*panel, false);
}

void PaymentScreen::HidePointer() { SetShown(ActivePointer, false); }

void PaymentScreen::ShowOnPaymentPrompts(const std::string& text) {
    if (engine::Label* label = GetPaidPrompt.Get()) label->SetText(text);
    if (engine::Label* label = PlayerRentPrompt.Get()) label->SetText(text);
}

// --- the three panels ---

void PaymentScreen::PlayerTilePurchase(TileNames myTile) {
    engine::SceneObject* panel = PlayerBuy.Get();
    SetShown(panel, true);
    SetShown(PreBuy.Get(), true);
    SetShown(PostBuy.Get(), false);
    SetShown(ui_.Dimming.Get(), true);
    OpenScenery(*this, panel, myTile, kBuyRow);
    ui_.Sound().PlaySFX("PurchaseProperty");
    AmountPaid = 0;
    const TileManager::Tile& tile = ui_.Tiles().GameTiles.at(myTile);
    PaymentOwed = tile.price;
    CreatePaymentMoney(ui_.FindNamedComponent(panel, "MoneyGroup"));
    if (engine::Label* prompt = PlayerBuyPrompt.Get()) prompt->SetText(LineText(ui_.Script(), PlayerAvatarTypes::Nobody, myTile));
    engine::SceneObject* building = ui_.FindNamedComponent(panel, "Building");
    SetSprite(building, BuildingSheet(myTile));
    StandBuilding(building, myTile, tile.BuyTablePosition, tile.BuyTableScale);
}

void PaymentScreen::PlayerTileRent(TileNames myTile) {
    engine::SceneObject* panel = PlayerRent.Get();
    SetShown(panel, true);
    SetShown(ui_.Dimming.Get(), true);
    OpenScenery(*this, panel, myTile, kRentRow);
    ui_.Sound().PlaySFX("MoneyCollect1");
    const TileManager::Tile& tile = ui_.Tiles().GameTiles.at(myTile);
    PlayerManager::Player& owner = ui_.Players().CurrentPlayers.at(tile.Owner);
    SetSprite(ui_.FindNamedComponent(panel, "RentOwner"), ui_.PortraitSprites[owner.Avatar]);
    AmountPaid = 0;
    const TileManager::Rent rent = ui_.Tiles().RentFor(myTile);
    PaymentOwed = rent.owed;
    ui_.Players().Money.Receive(tile.Owner, rent.toOwner, Bank::Reason::RentIncome);
    CreatePaymentMoney(ui_.FindNamedComponent(panel, "MoneyGroup"));
    if (engine::Label* prompt = PlayerRentPrompt.Get()) prompt->SetText(LineText(ui_.Script(), owner.Avatar, myTile));
    engine::SceneObject* building = ui_.FindNamedComponent(panel, "Building");
    SetSprite(building, ui_.BuildingSprites[std::string(TileName(myTile))]);
    StandBuilding(building, myTile, tile.RentTablePosition, tile.RentTableScale);
}

void PaymentScreen::PlayerGetsPaid() {
    const TileNames t = CustomerTile;
    const TileManager::Tile& tile = ui_.Tiles().GameTiles.at(t);
    const auto customer = static_cast<PlayerNames>(CustomerName);
    Bank& money = ui_.Players().Money;
    // A customer always has enough to pay.
    money.TopUpToPay(customer, tile.price, kPaidPanelTopUp);
    SetShown(ui_.Dimming.Get(), true);
    engine::SceneObject* panel = PlayerPaid.Get();
    SetShown(panel, true);
    engine::SceneObject* skyline = ui_.FindNamedComponent(panel, "Skyline");
    engine::SceneObject* target = ui_.FindNamedComponent(panel, "SubjectTarget");
    engine::SceneObject* earlier = ui_.FindNamedComponent(panel, "Subject(Clone)");
    const float xOne = SlotOneX(panel);
    engine::SceneObject* property = ui_.FindNamedComponent(panel, "PlayerProperty");
    SetSprite(property, BuildingSheet(t));
    if (earlier) {
        // Renamed as well, so this opening's lookups never meet the copy on its way out.
        earlier->SetName("Subject(Old)");
        earlier->Destroy();
    }
    // The decoration the child chose for this property, copied from its trophy display.
    engine::SceneObject* copy = nullptr;
    if (engine::SceneObject* display = ui_.FindNamedComponent(ui_.BoardViewer().TrophyRoom.Get(), "Display" + std::string(TileName(t)))) {
        std::vector<engine::SceneObject*> rects;
        display->Walk([&](engine::SceneObject& o) {
            if (o.IsUi()) rects.push_back(&o);
            return rects.size() < 3;
        });
        if (rects.size() >= 3 && target) copy = &ui_.World().Instantiate(*rects[2], target);
    }
    FadeInSkyline(skyline, kPaidRow.skylineFade);
    SetSprite(ui_.FindNamedComponent(panel, "Table"), kTablesPath + tile.color + "-table");
    ScrollSkyline(skyline);
    SweepPointer(*this, panel, xOne, kPaidRow);
    SetSprite(ui_.FindNamedComponent(panel, "AIPlayer"), ui_.PortraitSprites[static_cast<PlayerAvatarTypes>(CustomerType)]);
    money.Pay(customer, tile.price, Bank::Reason::CustomerVisit);
    if (copy) {
        copy->SetAnchoredPosition(tile.SubjectPosition);
        copy->SetLocalScale(tile.SubjectScale);
    }
    StandBuilding(property, t, tile.PaidTablePosition, tile.PaidTableScale);
    AmountPaid = 0;
    // A customer pays double at a whole colour group, as rent would be.
    PaymentOwed = ui_.Tiles().RentFor(t).owed;
    std::string prompt = LineText(ui_.Script(), PlayerAvatarTypes::Player, t);
    const std::string nameKey = CustomerNameKey(CustomerType);
    ReplaceAll(prompt, "[NPC]", nameKey.empty() ? std::string() : Localization::ResolveStringValue(nameKey));
    if (engine::Label* label = GetPaidPrompt.Get()) label->SetText(prompt);
    ui_.Sound().PlayCustomer(static_cast<PlayerAvatarTypes>(CustomerType), t);
    CreatePaymentMoney(ui_.FindNamedComponent(panel, "MoneyGroup"));
}

void PaymentScreen::BuyDeedClick() {
    ui_.GoToMainBoard();
    dressUp_.RunTileEvent();
}

// --- the bills ---

void PaymentScreen::CreatePaymentMoney(engine::SceneObject* Parent, int owed) {
    PaymentOwed = owed;
    AmountPaid = 0;
    CreatePaymentMoney(Parent);
}

void PaymentScreen::CreatePaymentMoney(engine::SceneObject* Parent) {
    if (!Parent) return;
    PlayerManager& players = ui_.Players();
    engine::SceneObject* spot = ui_.FindNamedComponent(Parent, "WalletSpot");
    const engine::Vec3 walletSpot = spot ? spot->WorldPosition() : Parent->WorldPosition();
    // The salary and the jail fee get the hint pointer of their own panel too.
    for (const ObjectRef* panel : {&ui_.TurnFlow().PassGo, &ui_.TurnFlow().InJail})
        if (IsShown(*panel) && ui_.FindNamedComponent(panel->Get(), "Pointer"))
            SweepPointer(*this, panel->Get(), SlotOneX(panel->Get()), kBuyRow);
    ToggleMathBkg();
    if (engine::SceneObject* a = AVar.Get()) {
        if (engine::Label* label = LabelOf(a)) label->SetText(I18n::MoneyText(players.Money.MoneyCount(players.ActivePlayer)));
        a->SetAnchoredPosition(kAStart);
        Punch(*a);
        ObjectRef aRef(a);
        FadeLabel(a, 1, [aRef] {
            if (engine::SceneObject* o = aRef.Get()) TweensOf(*o).AnchorPosX(*o, kASettleX, kASettleSeconds);
        });
    }
    const bool ticket = ui_.Players().freeProperty && !IsShown(ui_.TurnFlow().PassGo);
    if (ticket) PaymentOwed = 1;

    ObjectRef holder(Parent);
    for (int i = 0; i < PaymentOwed && i < kMaxBills; ++i) {
        const BillRow& row = kBills[i];
        const std::string templ = i == 0 && ticket ? FreeMoney : OneMoney;
        const bool isBill = templ == OneMoney;
        ui_.World().Timers().Once(row.delay, [this, holder, walletSpot, row, templ, isBill] {
            engine::SceneObject* group = holder.Get();
            engine::SceneObject* slot = ui_.FindNamedComponent(group, row.slot);
            if (!slot) return;
            engine::TweenService& tweens = ui_.World().Tweens();
            if (engine::SceneObject* wallet = Wallet.Get()) {
                tweens.Stop(*wallet, true);
                tweens.PunchScale(*wallet, {kWalletPunch, kWalletPunch, kWalletPunch}, kWalletPunchSeconds, 10, 1);
            }
            engine::SceneObject& bill = ui_.World().Instantiate(templ, slot);
            if (auto* drag = bill.FindComponent<Tools::MoneyDrag>()) drag->payments = this;
            bill.SetWorldPosition(walletSpot);
            bill.SetLocalScale({0, 0, 0});
            tweens.Scale(bill, kBillScale, kBillGrowSeconds);
            engine::Tween& move =
                tweens.LocalMove(bill, {0, row.secondRow ? kSecondRowY : 0, 0}, row.moveSeconds).SetEase(engine::Ease::InSine);
            if (row.showsPointer) move.OnComplete([this] { SetShown(ActivePointer.Get(), true); });
            if (isBill) {
                // A bill to count never shows its glow, the template's second picture.
                std::vector<engine::Image*> images = bill.FindComponents<engine::Image>(true);
                if (images.size() >= 2) images[1]->Object().SetActive(false);
            }
        }, {}, Parent);
    }
}

// --- counting ---

void PaymentScreen::ProcessBankPayment() {
    if (ui_.Players().freeProperty && !IsShown(ui_.TurnFlow().PassGo)) {
        // The free ticket: nothing to count, the property is the child's.
        resetAlphas();
        dressUp_.RunTileEvent();
        return;
    }
    AmountPaid += 1;
    ui_.Sound().PlaySFX("MoneyCollect1");
    const bool gaining = IsShown(PlayerPaid) || IsShown(ui_.TurnFlow().PassGo);
    PlayerManager& players = ui_.Players();
    Bank& money = players.Money;
    const PlayerNames player = players.ActivePlayer;
    // One dollar a bill; the bank's Changed event moves the balance label.
    if (gaining) money.Receive(player, 1, IsShown(PlayerPaid) ? Bank::Reason::CustomerIncome : Bank::Reason::Salary);
    else money.Pay(player, 1, BillReason());
    if (AmountPaid == 1) {
        if (engine::SceneObject* op = OperandVar.Get()) {
            if (engine::Label* label = LabelOf(op)) label->SetText(gaining ? "+" : "-");
            Punch(*op);
            FadeLabel(op, 1);
        }
    }
    if (engine::SceneObject* b = BVar.Get()) {
        if (engine::Label* label = LabelOf(b)) label->SetText(I18n::MoneyText(AmountPaid));
        ui_.Sound().PlayCount(AmountPaid);
        FadeLabel(b, 1);
        // A new punch first completes the one before, so B always comes back to its own size.
        ObjectRef bRef(b);
        ui_.World().Tweens().PunchScale(*b, {kSumPunch, kSumPunch, kSumPunch}, kSumSeconds, 10, 1).OnComplete([bRef] {
            if (engine::SceneObject* o = bRef.Get()) o->SetLocalScale({1, 1, 1});
        });
    }
    if (AmountPaid != PaymentOwed) return;

    engine::SceneObject* c = CVar.Get();
    engine::SceneObject* equals = EqualVar.Get();
    if (!c || !equals) {
        FinishPayment();
        return;
    }
    c->SetAnchoredPosition(kCStart);
    c->SetLocalScale({1, 1, 1});
    if (engine::Label* label = LabelOf(c)) label->SetText(I18n::MoneyText(money.MoneyCount(player)));
    FadeLabel(equals, 1, {}, kAnswerPopSeconds);
    FadeLabel(c, 1, {}, kAnswerPopSeconds);
    ObjectRef cRef(c);
    ui_.World().Tweens().PunchScale(*equals, {kSumPunch, kSumPunch, kSumPunch}, kAnswerPopSeconds, 10, 1);
    ui_.World().Tweens().PunchScale(*c, {kSumPunch, kSumPunch, kSumPunch}, kAnswerPopSeconds, 10, 1).OnComplete([this, cRef] {
        engine::SceneObject* cNow = cRef.Get();
        if (!cNow) return;
        // The new balance goes where the money lives.
        engine::SceneObject* wallet = Wallet.Get();
        const engine::Vec3 into = wallet ? wallet->WorldPosition() : cNow->WorldPosition();
        ui_.World().Tweens().Move(*cNow, into, kAnswerFlySeconds).SetEase(engine::Ease::InSine);
        ui_.World().Tweens().Scale(*cNow, kAnswerLandScale, kAnswerFlySeconds);
        FadeLabel(cNow, 0, [this, cRef] {
            if (engine::SceneObject* cLast = cRef.Get()) cLast->SetLocalScale({1, 1, 1});
            FinishPayment();
        }, kAnswerFlySeconds);
    });
}

Bank::Reason PaymentScreen::BillReason() const {
    if (IsShown(PlayerRent)) return Bank::Reason::Rent;
    if (IsShown(ui_.TurnFlow().InJail)) return Bank::Reason::JailFee;
    return Bank::Reason::Purchase;
}

void PaymentScreen::FinishPayment() {
    // The sum clears first, so whatever the panel opens next starts from a clean sum.
    if (IsShown(PlayerPaid)) {
        resetAlphas();
        ui_.GoToMainBoard();
        ui_.Players().CustomerTurnCheck();
    } else if (IsShown(PlayerRent)) {
        resetAlphas();
        ui_.GoToMainBoard();
        ui_.ToggleIgnition();
    } else if (IsShown(ui_.TurnFlow().PassGo)) {
        resetAlphas();
        if (ui_.Players().ChanceGo) {
            ui_.Players().FinishChanceGo();
        } else {
            engine::SceneObject* panel = ui_.TurnFlow().PassGo.Get();
            SetShown(ui_.FindNamedComponent(panel, "CollectSalary"), false);
            SetShown(ui_.FindNamedComponent(panel, "RoundSlate"), true);
            ui_.RunRoundSlate();
        }
    } else if (!IsShown(ui_.TurnFlow().InJail)) {
        resetAlphas();
        dressUp_.RunTileEvent();
    } else {
        resetAlphas();
        engine::SceneObject* jail = ui_.TurnFlow().InJail.Get();
        ui_.TurnFlow().AnnounceFreedom();
        SetShown(ui_.FindNamedComponent(jail, "Payment"), false);
        PlayerManager::Player& child = ui_.Players().Child();
        child.JailTurns = 0;
        child.InJail = false;
        SetShown(ui_.FindNamedComponent(jail, "Freed"), true);
    }
}

// --- the sum ---

void PaymentScreen::resetAlphas() {
    ToggleMathBkg();
    // A fade or a pop still running from the last bill must not bring a part back.
    for (const ObjectRef* part : {&AVar, &BVar, &CVar, &OperandVar, &EqualVar})
        if (engine::Label* label = LabelOf(part->Get())) {
            ui_.World().Tweens().Stop(label->Object(), false);
            label->Object().SetLocalScale({1, 1, 1});
            label->SetAlpha(0);
        }
}

void PaymentScreen::ToggleMathBkg() {
    if (engine::SceneObject* bkg = MathBkg.Get()) bkg->SetActive(!bkg->ActiveSelf());
}

}  // namespace Managers
