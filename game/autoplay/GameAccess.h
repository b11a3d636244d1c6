// Everything automatic play reads of the game, in one place: the players and their money, the
// spaces and their owners, the screen manager's panels and flags, the die. The watch, the checks
// and the referee read a GameView taken after each frame, never the managers themselves, so a
// change to where the game keeps a fact is mended in GameAccess.cpp alone. It reads; it never
// changes the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/FrameLoop.h"
#include "engine/scene/Ref.h"
#include "game/core/GameTypes.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class DiceRoller;

namespace Managers {
class PlayerManager;
class TileManager;
}  // namespace Managers

namespace Autoplay {

// The panels automatic play looks at.
enum class Panel {
    TurnPrompt, Buy, Rent, Paid, PassGo, InJail, GoToJail, Chance, TurnIndicator, Intro, PlaneDrop, OutOfMoney,
    SellOut, Count
};
const char* PanelName(Panel p);

struct SpaceView {
    Managers::PlayerNames owner = Managers::PlayerNames::None;
    bool marker = false;  // an owner marker stands on it: what makes it owned
    int markers = 0;      // owner markers under its anchor
    int price = -1;       // -1: not a property
    Managers::TileNames pair = Managers::TileNames::GO;  // the other space of its colour
};

// The game as it stood after a frame.
struct GameView {
    bool board = false;    // a board with its players is up
    bool screens = false;  // the screen manager is up
    bool bound = false;    // the board's records are tied to live scene objects
    // Identities of the players' and the board's models: another one is another board.
    const void* players = nullptr;
    const void* tiles = nullptr;

    std::array<int, 4> money{};  // by player
    Managers::TileNames childAt = Managers::TileNames::GO;
    Managers::TileNames activeTile = Managers::TileNames::GO;  // the space being resolved
    bool canRoll = false, isMoving = false, isCustomer = false;

    bool endGame = false, freeProperty = false;
    std::array<bool, static_cast<size_t>(Panel::Count)> shown{};
    int paymentOwed = 0, amountPaid = 0;
    int chanceCard = 0;
    Managers::TileNames customerTile = Managers::TileNames::GO;
    Managers::PlayerNames customer = Managers::PlayerNames::None;
    bool hasBalance = false;
    // While the turn prompt is up: what the child's balance label reads, and what it should
    // read (the child's money as the language writes it).
    std::string balance, balanceOfMoney;

    // The child's token: gone, or under a space's anchor, or elsewhere (under `tokenUnder`).
    bool tokenGone = true;
    bool tokenOnSpace = false;
    Managers::TileNames tokenSpace = Managers::TileNames::GO;
    std::string tokenUnder;

    std::vector<Managers::TileNames> properties;  // in board order
    std::array<SpaceView, Managers::kTileCount> spaces{};

    int Money(Managers::PlayerNames p) const { return money[static_cast<size_t>(p)]; }
    bool Shown(Panel p) const { return shown[static_cast<size_t>(p)]; }
    const SpaceView& Space(Managers::TileNames t) const { return spaces[static_cast<size_t>(Managers::ToInt(t))]; }
    // Both spaces of its colour have the same owner.
    bool WholePair(Managers::TileNames t) const;
};

// Reads the view after every frame, first among the observers, so the others see this frame.
class GameAccess : public engine::FrameObserver {
public:
    GameAccess();
    ~GameAccess() override;

    const GameView& Read(engine::World& world);
    const GameView& View() const { return view_; }
    void AfterFrame(engine::FrameLoop& loop) override { Read(loop.GetWorld()); }

    // The die is in flight (it looks at its own position every frame to bounce off the screen's
    // edge). The dice are looked up once a scene.
    bool DieFlying(engine::World& world);
    void SceneLoaded() { diceScene_.clear(); }
    static bool IsDie(const engine::SceneObject& o);

private:
    struct Records;
    void ReadSpaces(engine::World& world, const Managers::TileManager& tm);
    void ReadToken(Managers::PlayerManager& pm);

    GameView view_;
    // The board's records, looked up again when the board model or the tree's shape changes:
    // looking up each space every frame was a large part of the checking.
    std::unique_ptr<Records> records_;
    std::string diceScene_;
    std::vector<engine::Ref<DiceRoller>> dice_;
};

}  // namespace Autoplay
