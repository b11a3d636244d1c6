// Whole games through the real screens, from the menu to the ending and back: the automatic
// child taps, throws, counts every bill onto the bank, dresses up what it buys and picks its
// chance cards; the monkey taps and drags anywhere. Every invariant is checked after every frame
// (ownership only grows, the balance label, at most ten bills, no friend below zero, the turn
// prompt, nothing outliving its scene), and a game that stops or breaks fails with its last
// events. The seeds are short games, so the sanitised build stays quick.
#include <string>

#include "../autoplay/AutoplayFixture.h"

#include "engine/ui/Widgets.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/screens/UIManager.h"

namespace {

using Autoplay::Outcome;
using Managers::GameManager;
using Managers::PlayerNames;
using Managers::TileNames;

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// What the test watches besides the invariants, frame by frame, while the board exists.
struct BoardWatch {
    // The end-game throws: from the moment one property is left until the game is over.
    bool finalMoves = false;
    size_t listLength = 0;
    int throwsAfter = 0;
    TileNames last = TileNames::GO;
    PlayerNames lastOwner = PlayerNames::None;
    bool canRoll = false;
    // The loss screen, and the child's money under it.
    bool lossShown = false;
    int moneyAtLoss = 0;

    void operator()(engine::World& world) {
        Managers::GameManager* root = Managers::GameManager::Of(world);
        if (!root) return;
        Managers::PlayerManager* pm = root->myPlayerManager.get();
        Managers::TileManager* tm = root->myTileManager.get();
        Managers::UIManager* ui = root->myUIManager.get();
        if (!pm || !tm || !ui || !pm->CurrentPlayers.count(PlayerNames::PlayerOne)) return;
        if (finalMoves && canRoll && !pm->canRoll) ++throwsAfter;
        canRoll = pm->canRoll;
        if (pm->IsFinalMove && !finalMoves) {
            finalMoves = true;
            listLength = pm->FinalMoveList.size();
            last = pm->LastTile;
        }
        if (finalMoves) lastOwner = tm->GameTiles.at(last).Owner;
        if (ui->Endings().OutOfMoneyLoss.Get() && ui->Endings().OutOfMoneyLoss.Get()->Shown() && !lossShown) {
            lossShown = true;
            moneyAtLoss = pm->Money.MoneyCount(PlayerNames::PlayerOne);
        }
    }
};

struct Game {
    uint32_t seed;
    Outcome ending;
};

class ChildGames : public AutoplayTest, public ::testing::WithParamInterface<Game> {};

TEST_P(ChildGames, FromTheMenuToTheEndingAndBackWithEveryPromiseKept) {
    BoardWatch board;
    Autoplay::GameSettings s;
    s.seed = GetParam().seed;
    s.afterFrame = [&board](engine::World& w) { board(w); };
    const Autoplay::GameReport r = Play(s);
    SCOPED_TRACE(r.Line() + "\n" + Events(r));
    ASSERT_EQ(r.outcome, GetParam().ending) << r.problem;
    EXPECT_TRUE(Has(Events(r), "scene MainMenu")) << "the ending's button leads back to the menu";
    EXPECT_GE(r.turns, 5);
    EXPECT_GT(r.paid, 0) << "bills were counted onto the bank";
    // The line is printed after the return to the menu, but counts the board as it ended.
    int owned = 0;
    for (int n : r.owned) owned += n;
    EXPECT_TRUE(Has(r.Line(), "properties child " + std::to_string(r.owned[0]) + " friends " + std::to_string(r.owned[1]) +
                                  "/" + std::to_string(r.owned[2]) + "/" + std::to_string(r.owned[3])));
    if (r.outcome == Outcome::Victory) {
        EXPECT_EQ(owned, 16) << "a sell-out leaves no property unowned";
        // With one property left the friends stop buying and the die leads the child onto it.
        ASSERT_TRUE(board.finalMoves);
        EXPECT_EQ(board.lastOwner, PlayerNames::PlayerOne) << Managers::TileName(board.last);
        EXPECT_LE(board.throwsAfter, static_cast<int>(board.listLength)) << "the end-game throws missed the last property";
    } else {
        EXPECT_LT(owned, 16);
        EXPECT_TRUE(board.lossShown);
        EXPECT_EQ(board.moneyAtLoss, -1) << "the loss screen marks the child out of money";
    }
}

// Seed 19 runs out of money in eight turns; seed 6 sells out in twenty.
INSTANTIATE_TEST_SUITE_P(Seeds, ChildGames, ::testing::Values(Game{19, Outcome::Loss}, Game{6, Outcome::Victory}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

class MonkeyGames : public AutoplayTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MonkeyGames, RandomTapsAndDragsAnywhereStillEndTheGameWithEveryPromiseKept) {
    Autoplay::GameSettings s;
    s.seed = GetParam();
    s.monkey = true;
    const Autoplay::GameReport r = Play(s);
    SCOPED_TRACE(r.Line() + "\n" + Events(r));
    EXPECT_FALSE(r.Failed()) << Autoplay::OutcomeName(r.outcome) << ": " << r.problem;
    EXPECT_TRUE(Has(Events(r), "monkey "));
}

// Two of the shortest monkey games, one from each half of the first forty seeds.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyGames, ::testing::Values(8u, 31u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
