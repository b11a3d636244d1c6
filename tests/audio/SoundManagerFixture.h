// The real board scene headless with the real managers and recorded audio: what the child hears
// is the list of clips started, each with the game time it started at, and what the child reads
// is the caption area on show. Chosen clips get fake lengths so every chain's timing is known;
// every other line is spoken for real.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/HeadlessGame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/money/PaymentScreen.h"
#include "game/core/TileManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/UIManager.h"

namespace soundtest {

using Managers::PlayerAvatarTypes;
using Managers::PlayerNames;
using Managers::TileNames;

inline const std::string kVO = "Sound/VO/MrGrandset/";

struct Heard {
    float at;  // seconds after listening began
    std::string path;
};

class SoundFixture : public HeadlessGameTest {
protected:
    static constexpr float kFrame = engine::HeadlessDriver::kFrameSeconds;

    // Loads the board as the game does and waits past the opening narration.
    void LoadBoard(const std::string& scene = "Main") {
        world_->LoadScene(scene);
        driver_->Wait(0.5f);
        Hush();
    }

    Managers::SoundManager& Sound() { return *Managers::GameManager::Of(*world_)->mySoundManager; }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::PaymentScreen& Payments() { return *Managers::GameManager::Of(*world_)->myPaymentScreen; }
    Managers::TileManager& Board() { return *Managers::GameManager::Of(*world_)->myTileManager; }
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }

    void Fake(const std::string& path, float seconds) { audio_->SetFakeLength(path, seconds); }

    // A clock reading whose reseed makes the next draw from lo to hi come out as `want`.
    static int64_t TicksDrawing(int lo, int hi, int want) {
        for (int64_t t = kStartTicks;; ++t) {
            engine::Random r;
            r.Seed(static_cast<uint32_t>(static_cast<uint64_t>(t) & 0xffffffffu));
            if (r.Range(lo, hi) == want) return t;
        }
    }
    void SetClockDrawing(int lo, int hi, int want) { clock_->Set(TicksDrawing(lo, hi, want)); }
    // Holds the clock still while listening, so a draw made later in the game is known too.
    void PinClockDrawing(int lo, int hi, int want) { pinnedTicks_ = TicksDrawing(lo, hi, want); }

    // Runs the game for `seconds`, noting each clip with the time it started (clips started
    // since the last call count as started at 0) and, when asked, each change of the caption.
    std::vector<Heard> Listen(float seconds, std::vector<Heard>* captions = nullptr) {
        std::vector<Heard> out;
        float t = 0;
        auto collect = [&] {
            while (seen_ < audio_->played.size()) out.push_back({t, audio_->played[seen_++].path});
            if (captions && (captions->empty() || captions->back().path != CaptionText()))
                captions->push_back({t, CaptionText()});
        };
        collect();
        while (t < seconds - 1e-4f) {
            if (pinnedTicks_ >= 0) clock_->Set(pinnedTicks_);
            driver_->Frame();
            t += kFrame;
            collect();
        }
        return out;
    }
    // The caption on show at time t of a Listen's caption changes.
    static std::string CaptionAt(const std::vector<Heard>& captions, float t) {
        std::string text;
        for (const auto& c : captions)
            if (c.at <= t) text = c.path;
        return text;
    }
    // Forgets what was heard so far.
    void Hush() {
        audio_->played.clear();
        seen_ = 0;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& p : audio_->played) out.push_back(p.path);
        return out;
    }

    // "small: text" for the one caption area on show, "none" when none is, "several" otherwise.
    std::string Caption() {
        Managers::UIManager& ui = Screens();
        std::string shown = "none";
        int count = 0;
        const std::pair<const char*, engine::Ref<engine::SceneObject>*> areas[] = {
            {"small", &ui.smallTextArea}, {"medium", &ui.mediumTextArea},
            {"big", &ui.bigTextArea}, {"bigDown", &ui.bigDownTextArea}};
        for (const auto& [name, ref] : areas) {
            engine::SceneObject* o = ref->Get();
            if (!o || !o->Shown()) continue;
            auto* label = o->FindComponent<engine::Label>();
            shown = std::string(name) + ": " + (label ? label->text : "");
            ++count;
        }
        return count > 1 ? "several" : shown;
    }
    // The caption text alone ("" when none is shown).
    std::string CaptionText() {
        const std::string c = Caption();
        const size_t colon = c.find(": ");
        return colon == std::string::npos ? std::string() : c.substr(colon + 2);
    }

    // Gives a space an owner marker the way a purchase does.
    void GiveTo(TileNames t, PlayerNames owner) { GiveOwnerMarker(Players(), t, owner); }
    // The other property of a space's colour.
    TileNames Partner(TileNames t) {
        for (const auto& [name, tile] : Board().GameTiles)
            if (name != t && !tile.color.empty() && tile.color == Board().GameTiles.at(t).color) return name;
        ADD_FAILURE() << "no partner for space " << static_cast<int>(t);
        return t;
    }

    size_t seen_ = 0;
    int64_t pinnedTicks_ = -1;
};

// Start times compare within one frame.
inline bool SameTime(float a, float b) { return a > b - engine::HeadlessDriver::kFrameSeconds - 1e-3f && a < b + engine::HeadlessDriver::kFrameSeconds + 1e-3f; }

inline std::string Describe(const std::vector<Heard>& heard) {
    std::string s;
    for (const auto& h : heard) s += "  " + std::to_string(h.at) + " " + h.path + "\n";
    return s;
}

}  // namespace soundtest
