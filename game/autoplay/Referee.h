// Says when an automatic game is over, as the last observer of each frame: the game quit; the
// ending screen was reached and left (back on the menu, the board started again, or a moment
// after its button was tapped), a victory or a loss; nothing to tap or drag for a minute (a
// soft-lock); taps but no throw, payment, move or purchase for a long time (a stall); or no ending
// within the longest game. A replay is judged only by its ending: its touches are fixed.
#pragma once

#include "engine/backend/FrameLoop.h"
#include "game/autoplay/AutoGame.h"

namespace Autoplay {

class GameAccess;
class GameWatch;
class LivePlayer;

class Referee : public engine::FrameObserver {
public:
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr float kEndingSettles = 1;  // after the ending screen's tap, the game is over

    // Without a live player (a replay) only the ending is judged.
    Referee(GameReport& report, const GameSettings& settings, const GameAccess& access, GameWatch& watch,
            const LivePlayer* player)
        : report_(report), settings_(settings), access_(access), watch_(watch), player_(player) {}

    void AfterFrame(engine::FrameLoop& loop) override;
    // A build without the menu scene starts the board again once a game has ended.
    void SceneLoaded();

private:
    bool Ended(engine::World& world, double now);
    bool Stuck(engine::World& world, double now);

    GameReport& report_;
    const GameSettings& settings_;
    const GameAccess& access_;
    GameWatch& watch_;
    const LivePlayer* player_;
    bool victory_ = false;
    bool boardAgain_ = false;
};

// The shown panels of the interface, for a report of where the child got stuck.
std::string ShownPanels(engine::World& world);

}  // namespace Autoplay
