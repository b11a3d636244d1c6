/*
 * Compares each frame with what was last seen and writes every difference as a timed event into
 * the report. Scene and sounds come first, then panels, then the board, and the trace depends on
 * that order and on the exact wording, so changing either changes the traces. The board is taken
 * from the GameAccess view as it stands, so that must have been read earlier in the frame.
 */
#include "game/autoplay/GameWatch.h"

#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace Autoplay {

using Managers::PlayerNames;

void GameWatch::Event(double now, const std::string& what) {
    ++report_.events;
    report_.lastEvents.push_back(Seconds(now) + " " + what);
    // An FNV-1a step for each byte. The cast keeps the result the same whether char is signed or
    // not, and the newline marks where one event ends. Hashing comes before the trimming below, so
    // the trace covers events the log no longer holds.
    for (const char c : report_.lastEvents.back() + "\n") report_.trace = (report_.trace ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    while (report_.lastEvents.size() > logLength_) report_.lastEvents.pop_front();
}

void GameWatch::AfterFrame(engine::FrameLoop& loop) {
    engine::World& world = loop.GetWorld();
    const double now = loop.Now();
    report_.frames = static_cast<uint64_t>(loop.Frames());
    bool progress = SceneAndSounds(world, now);
    Panels(world, now);
    // Board is called first and its result tested after, so it runs even when progress is already
    // true. Panels and sounds do not count as progress.
    if (Board(access_.View(), now)) progress = true;
    if (progress) lastProgress_ = now;
}

bool GameWatch::SceneAndSounds(engine::World& world, double now) {
    bool progress = false;
    if (world.SceneName() != scene_) {
        scene_ = world.SceneName();
        Event(now, "scene " + scene_);
        progress = true;
    }
    // Only a recording output keeps a list of clips; with another one no "hears" events are
    // written. `heard_` marks how far the list has been read.
    if (auto* audio = dynamic_cast<engine::RecordingAudio*>(&world.GetPlatform().GetAudio())) {
        for (size_t i = heard_; i < audio->played.size(); ++i) Event(now, "hears " + audio->played[i].path);
        heard_ = audio->played.size();
    }
    return progress;
}

void GameWatch::Panels(engine::World& world, double now) {
    // Panels are shown, hidden, added or renamed only with a change of the tree's shape.
    if (world.ShapeVersion() == panelsShape_) return;
    panelsShape_ = world.ShapeVersion();
    for (engine::SceneObject* root : world.Roots()) {
        if (!root->GetComponent<engine::Canvas>()) continue;
        for (auto& k : root->Children()) {
            // A name met for the first time is stored without an event; only a later flip is
            // written, such as "hides Chance" after it was seen shown.
            auto [it, fresh] = panels_.try_emplace(k->Name(), k->Shown());
            if (!fresh && it->second != k->Shown()) Event(now, (k->Shown() ? "shows " : "hides ") + k->Name());
            it->second = k->Shown();
        }
    }
}

bool GameWatch::Board(const GameView& v, double now) {
    if (!v.board) return false;
    bool progress = false;
    const int money = v.Money(PlayerNames::PlayerOne);
    // A new board's money, roll flag and place are taken as the starting point, so its opening
    // money is not counted as received.
    if (v.players != board_) {
        board_ = v.players;
        money_ = money;
        canRoll_ = v.canRoll;
        where_ = v.childAt;
        owners_.fill(PlayerNames{});
    }
    // A throw is seen as canRoll going from true to false between two frames.
    if (canRoll_ && !v.canRoll) {
        ++report_.turns;
        Event(now, "throw " + std::to_string(report_.turns));
        progress = true;
    }
    canRoll_ = v.canRoll;
    if (v.isCustomer && !customer_) Event(now, "a customer comes");
    customer_ = v.isCustomer;
    if (money != money_) {
        // The net change over a frame: from 200 to 150, d is -50 and 50 is added to paid; 10 out
        // and 25 in within one frame count as 15 received.
        const int d = money - money_;
        (d < 0 ? report_.paid : report_.received) += std::abs(d);
        Event(now, "money $" + std::to_string(money_) + " -> $" + std::to_string(money));
        money_ = money;
        progress = true;
    }
    if (v.childAt != where_) {
        where_ = v.childAt;
        Event(now, "token on " + std::string(Managers::TileName(where_)));
        progress = true;
    }
    for (Managers::TileNames t : v.properties) {
        const PlayerNames owner = v.Space(t).owner;
        auto& seen = owners_[static_cast<size_t>(Managers::ToInt(t))];
        if (owner != seen && owner != PlayerNames::None) {
            Event(now, std::string(Managers::TileName(t)) + " owned by " + std::string(Managers::PlayerName(owner)));
            progress = true;
        }
        seen = owner;
    }
    // `endSeen_` is not cleared for a new board, so one watch writes this event once at most.
    if (v.screens && v.endGame && !endSeen_) {
        endSeen_ = true;
        Event(now, "the game is over");
        progress = true;
    }
    return progress;
}

bool GameWatch::CountOwners(const GameView& v) {
    // Leaves before the reset below, so the last count is kept. `properties` can outlast its
    // board, which is why `tiles` is tested too.
    if (!v.tiles || v.properties.empty()) return false;
    report_.owned = {};
    int owned = 0;
    for (Managers::TileNames t : v.properties) {
        const PlayerNames o = v.Space(t).owner;
        if (o != PlayerNames::None) {
            ++report_.owned[static_cast<size_t>(o)];
            ++owned;
        }
    }
    return owned == static_cast<int>(v.properties.size());
}

}  // namespace Autoplay
