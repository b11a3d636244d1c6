/*
 * Copies the running game's state out of its managers into one GameView that each Read updates in
 * place. Money, flags and panels are copied on each pass that finds their managers, while tile
 * pointers, marker counts and the token's place are worked out again only when the board model,
 * the token or the world's ShapeVersion changes. ReadSpaces has to run before ReadToken, which
 * finds the token's space through the tile pointers and shape number that ReadSpaces leaves in
 * Records. The dice are cached apart from this, by scene name.
 */
#include "game/autoplay/GameAccess.h"

#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/board/DiceRoller.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/i18n/MoneyFormat.h"
#include "game/money/PaymentScreen.h"
#include "game/screens/UIManager.h"

namespace Autoplay {

namespace {

using Managers::GameManager;
using Managers::PlayerNames;
using Managers::TileNames;

bool Shown(const engine::Ref<engine::SceneObject>& r) { return r.Get() && r.Get()->Shown(); }

// Matches by prefix, so a name with anything after "OwnerTile" counts too. The first-letter test
// turns most other names away before the compare.
bool IsOwnerMarker(const engine::SceneObject& o) {
    const std::string& n = o.Name();
    return !n.empty() && n[0] == 'O' && n.compare(0, 9, "OwnerTile") == 0;
}

}  // namespace

const char* PanelName(Panel p) {
    switch (p) {
        case Panel::TurnPrompt: return "TurnIgnition";
        case Panel::Buy: return "PlayerBuy";
        case Panel::Rent: return "PlayerRent";
        case Panel::Paid: return "PlayerPaid";
        case Panel::PassGo: return "PassGo";
        case Panel::InJail: return "InJail";
        case Panel::GoToJail: return "GoToJail";
        case Panel::Chance: return "Chance";
        case Panel::TurnIndicator: return "PlayerTurnIndicator";
        case Panel::Intro: return "GameIntro";
        case Panel::PlaneDrop: return "PlaneDrop";
        case Panel::OutOfMoney: return "OutOfMoneyLoss";
        case Panel::SellOut: return "SellOutVictory";
        case Panel::Count: break;
    }
    return "?";
}

// A space without a partner keeps GO as its pair, so the answer then rests on GO's owner. The last
// test stops GO from being paired with itself.
bool GameView::WholePair(TileNames t) const {
    const SpaceView& s = Space(t);
    return s.price > 0 && s.owner != PlayerNames::None && Space(s.pair).owner == s.owner && s.pair != t;
}

// Raw pointers into the board model, good only for the board and shape they were taken with;
// ReadSpaces refills them when either differs.
struct GameAccess::Records {
    const Managers::TileManager* board = nullptr;
    uint64_t shape = 0;
    const engine::SceneObject* token = nullptr;  // the child's token when it was last placed
    uint64_t tokenShape = 0;                      // and the tree's shape then
    // Indexed by the space's number; null where the board has no such space.
    std::array<const Managers::TileManager::Tile*, Managers::kTileCount> tiles{};
};

// Records is only declared in the header, so the constructor and destructor must stand here, where
// unique_ptr can see the whole type to delete it.
GameAccess::GameAccess() : records_(std::make_unique<Records>()) {}
GameAccess::~GameAccess() = default;

const GameView& GameAccess::Read(engine::World& world) {
    GameManager* root = GameManager::Of(world);
    Managers::PlayerManager* pm = root ? root->myPlayerManager.get() : nullptr;
    Managers::TileManager* tm = root ? root->myTileManager.get() : nullptr;
    Managers::UIManager* ui = root ? root->myUIManager.get() : nullptr;
    GameView& v = view_;
    v.screens = ui != nullptr;
    v.board = pm && tm && pm->CurrentPlayers.count(PlayerNames::PlayerOne);
    // Set even when they are null, so that a reader can tell a lost or replaced board from the one
    // it knew.
    v.players = pm;
    v.tiles = tm;
    Managers::PaymentScreen* pay = root ? root->myPaymentScreen.get() : nullptr;
    // Without a screen manager these fields keep their last values, so readers must test `screens`
    // before they trust them.
    if (ui) {
        // Before a board's set-up there are no payments: an empty record stands in for them.
        const engine::Ref<engine::SceneObject> none;
        v.endGame = ui->Endings().isEndGame;
        v.paymentOwed = pay ? pay->PaymentOwed : 0;
        v.amountPaid = pay ? pay->AmountPaid : 0;
        v.chanceCard = ui->ChanceCards().ChanceCard;
        v.customerTile = pay ? pay->CustomerTile : TileNames::GO;
        v.customer = static_cast<PlayerNames>(pay ? pay->CustomerName : 0);
        // The order must follow the Panel enum, as the loop below pairs them by index: entry 3 is
        // PlayerPaid because Panel::Paid is 3. The assert catches a wrong count but not two
        // entries swapped.
        const engine::Ref<engine::SceneObject>* panels[] = {
            &ui->TurnFlow().TurnIgnition, pay ? &pay->PlayerBuy : &none, pay ? &pay->PlayerRent : &none,
            pay ? &pay->PlayerPaid : &none, &ui->TurnFlow().PassGo, &ui->TurnFlow().InJail, &ui->TurnFlow().GoToJail,
            &ui->ChanceCards().Chance, &ui->TurnFlow().PlayerTurnIndicator, &ui->TurnFlow().GameIntro,
            &ui->TurnFlow().PlaneDrop, &ui->Endings().OutOfMoneyLoss, &ui->Endings().SellOutVictory};
        static_assert(std::size(panels) == static_cast<size_t>(Panel::Count));
        for (size_t i = 0; i < v.shown.size(); ++i) v.shown[i] = Shown(*panels[i]);
    }
    if (tm) ReadSpaces(world, *tm);
    // From here on the fields keep what the last board left in them; `board` tells whether they
    // are current.
    if (!v.board) return v;
    // Only the first space is looked at, as a sign for the whole board.
    v.bound = !tm->GameTiles.empty() && tm->GameTiles.begin()->second.GameTile.Get();
    // The bank is the one keeper of money.
    for (PlayerNames p : {PlayerNames::PlayerOne, PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
        v.money[static_cast<size_t>(p)] = pm->Money.MoneyCount(p);
    const Managers::PlayerManager::Player& child = pm->Child();
    v.childAt = child.CurrentLocation;
    v.activeTile = pm->ActiveTileName;
    v.canRoll = pm->canRoll;
    v.isMoving = pm->IsMoving;
    v.isCustomer = pm->isCustomer;
    v.freeProperty = pm->freeProperty;
    const engine::Label* balance = ui ? ui->Balance.Label() : nullptr;
    v.hasBalance = balance != nullptr;
    // Read only while the turn prompt is up: only then must the label tell the truth.
    if (balance && v.Shown(Panel::TurnPrompt)) {
        v.balance = balance->text;
        v.balanceOfMoney = I18n::MoneyText(v.Money(PlayerNames::PlayerOne));
    }
    // Needs the tiles and shape that ReadSpaces has just stored.
    ReadToken(*pm);
    return v;
}

void GameAccess::ReadSpaces(engine::World& world, const Managers::TileManager& tm) {
    Records& r = *records_;
    // Markers come and go, and tokens move between anchors, only with a change of the tree's shape.
    const bool otherBoard = &tm != r.board;
    const bool reshaped = otherBoard || world.ShapeVersion() != r.shape;
    if (reshaped) {
        r.board = &tm;
        r.shape = world.ShapeVersion();
        // Clears spaces the new map may lack, so that no pointer into an old board survives.
        r.tiles.fill(nullptr);
        for (const auto& [t, tile] : tm.GameTiles) r.tiles[static_cast<size_t>(Managers::ToInt(t))] = &tile;
    }
    if (otherBoard) {
        // The properties and their colour pairs, from the board's own colours rather than the rules
        // that use them; every board is made from the one board table, so they never change.
        view_.properties = tm.BuyableTiles;
        // Each property looks for another of its own colour. With two of a colour, A finds B on
        // its turn and B finds A on its own; with more, the last match would stand. Every buyable
        // space must also be in GameTiles, since its pointer is used unchecked.
        for (TileNames a : tm.BuyableTiles)
            for (TileNames b : tm.BuyableTiles)
                if (a != b && r.tiles[static_cast<size_t>(Managers::ToInt(a))]->color ==
                                  r.tiles[static_cast<size_t>(Managers::ToInt(b))]->color)
                    view_.spaces[static_cast<size_t>(Managers::ToInt(a))].pair = b;
    }
    for (size_t i = 0; i < r.tiles.size(); ++i) {
        SpaceView& s = view_.spaces[i];
        const Managers::TileManager::Tile* tile = r.tiles[i];
        if (!tile) continue;
        // Owner and price can change without a change of shape, so they are copied on every pass;
        // the markers below wait for one.
        s.owner = tile->Owner;
        s.price = tile->price;
        if (!reshaped) continue;
        s.marker = tile->HasOwnerIcon();
        s.markers = 0;
        if (s.price <= 0) continue;
        if (engine::SceneObject* anchor = tile->PlayerMarkerTrans.Get())
            for (auto& k : anchor->Children()) s.markers += IsOwnerMarker(*k) ? 1 : 0;
    }
}

// Sets exactly one of three results: gone, on a space, or under some other object whose name is
// kept for reports. If token and shape are both as before, the last result stands.
void GameAccess::ReadToken(Managers::PlayerManager& pm) {
    GameView& v = view_;
    const engine::SceneObject* token = pm.Child().PlayerIcon.Get();
    // A token moves from anchor to anchor only with a change of the tree's shape.
    if (token == records_->token && records_->shape == records_->tokenShape) return;
    records_->token = token;
    records_->tokenShape = records_->shape;
    v.tokenGone = token == nullptr;
    v.tokenOnSpace = false;
    v.tokenUnder.clear();
    if (!token) return;
    const engine::SceneObject* under = token->Parent();
    for (size_t i = 0; i < records_->tiles.size() && under; ++i)
        if (const auto* tile = records_->tiles[i]; tile && under == tile->PlayerMarkerTrans.Get()) {
            v.tokenOnSpace = true;
            v.tokenSpace = Managers::TileAt(static_cast<int>(i));
            return;
        }
    // Reached only when no space's anchor is the token's direct parent; a token without a parent
    // reads "nothing".
    v.tokenUnder = under ? under->Name() : std::string("nothing");
}

// The lookup is kept until the scene's name changes. Loading the same scene again keeps the name,
// so SceneLoaded must be called to empty the stored one and force a new search.
bool GameAccess::DieFlying(engine::World& world) {
    if (diceScene_ != world.SceneName()) {
        diceScene_ = world.SceneName();
        dice_.clear();
        for (DiceRoller* d : world.FindComponents<DiceRoller>(false)) dice_.emplace_back(d);
    }
    // A die whose object is gone gives null here and is passed over; one that is rolling but
    // hidden does not count as flying.
    for (const engine::Ref<DiceRoller>& d : dice_)
        if (DiceRoller* die = d.Get(); die && die->Rolling && die->Object().Shown()) return true;
    return false;
}

bool GameAccess::IsDie(const engine::SceneObject& o) { return o.GetComponent<DiceRoller>() != nullptr; }

}  // namespace Autoplay
