// The watch over an automatic game: after every frame it writes down what changed (a new scene,
// a clip heard, a panel shown or hidden, a throw, money, a move, a purchase, the game's end) as
// events with their game time, folds each into the report's trace and keeps the last ones for a
// failure's report. The players' touches are written down by whoever makes them (Event). It
// reads the game through GameAccess only and never changes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/backend/FrameLoop.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/GameReport.h"

namespace Autoplay {

class GameWatch : public engine::FrameObserver {
public:
    GameWatch(GameReport& report, const GameAccess& access, size_t logLength)
        : report_(report), access_(access), logLength_(logLength) {}

    void Event(double now, const std::string& what);
    void AfterFrame(engine::FrameLoop& loop) override;

    bool EndSeen() const { return endSeen_; }
    // Game time of the last throw, payment, move, purchase or new scene.
    double LastProgress() const { return lastProgress_; }
    // Counts properties per owner into the report, and says whether every one has an owner.
    // Without a board (back on the menu) the last count stands: the board it was taken from is gone.
    bool CountOwners(const GameView& view);

private:
    bool SceneAndSounds(engine::World& world, double now);
    void Panels(engine::World& world, double now);
    bool Board(const GameView& view, double now);

    GameReport& report_;
    const GameAccess& access_;
    size_t logLength_;
    double lastProgress_ = 0;
    std::string scene_;
    size_t heard_ = 0;
    std::unordered_map<std::string, bool> panels_;  // by name; looked up for every panel at every change
    uint64_t panelsShape_ = 0;
    const void* board_ = nullptr;
    int money_ = 0;
    bool canRoll_ = false;
    bool customer_ = false;
    Managers::TileNames where_ = Managers::TileNames::GO;
    std::array<Managers::PlayerNames, Managers::kTileCount> owners_{};  // by space, as last seen
    bool endSeen_ = false;
};

}  // namespace Autoplay
