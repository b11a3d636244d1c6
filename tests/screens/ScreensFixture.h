// Loads the real board scene headless with the real managers: a game root wakes before the scene
// (as when the game comes from the menu), and the scene's own root then removes itself. The clock
// is manual (so every reseeded draw is known), the audio is recorded, and the sound manager notes
// every request the screens make before doing what the real one does.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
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
#include "game/screens/UIManager.h"

namespace screenstest {

// The requests the screens make of the sound manager, in order ("SFX UISelect2", "StopSound", ...).
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class RecordingSound : public Managers::SoundManager {
public:
    using Managers::SoundManager::SoundManager;
    using VOEvents = Managers::SoundManager::VOEvents;
    static std::string EventName(VOEvents e) { return std::string(EventClipName(e)); }
    void PlaySFX(const std::string& n) override { Note("SFX " + n, [&] { SoundManager::PlaySFX(n); }); }
    void StopSound() override { Note("StopSound", [&] { SoundManager::StopSound(); }); }
    void PlayEventVO(VOEvents e) override { Note("Event " + EventName(e), [&] { SoundManager::PlayEventVO(e); }); }
    void PlayDiceRoll(int v) override { Note("DiceRoll " + std::to_string(v), [&] { SoundManager::PlayDiceRoll(v); }); }
    void PlayPassGo(int v) override { Note("PassGo " + std::to_string(v), [&] { SoundManager::PlayPassGo(v); }); }
    void PlayJailVO(const std::string& o) override { Note("Jail " + o, [&] { SoundManager::PlayJailVO(o); }); }
    void PlayCount(int n) override { Note("Count " + std::to_string(n), [&] { SoundManager::PlayCount(n); }); }
    // Chance cards, the friends' purchase show, customers and the two endings.
    void PlayPickChance() override { Note("PickChance", [&] { SoundManager::PlayPickChance(); }); }
    void PlayChanceVO(int c) override { Note("ChanceVO " + std::to_string(c), [&] { SoundManager::PlayChanceVO(c); }); }
    void PlayAIBuyAnnounce(Managers::TileNames t, Managers::PlayerAvatarTypes a) override {
        Note("AIBuyAnnounce " + std::string(Managers::TileName(t)) + " " + std::string(Managers::AvatarName(a)),
             [&] { SoundManager::PlayAIBuyAnnounce(t, a); });
    }
    void PlayCustomerRing(Managers::TileNames t, Managers::PlayerAvatarTypes a) override {
        Note("CustomerRing " + std::string(Managers::TileName(t)) + " " + std::string(Managers::AvatarName(a)),
             [&] { SoundManager::PlayCustomerRing(t, a); });
    }
    void PlayMoneyLoss(int v) override { Note("MoneyLoss " + std::to_string(v), [&] { SoundManager::PlayMoneyLoss(v); }); }
    void PlayWin() override { Note("Win", [&] { SoundManager::PlayWin(); }); }
    void PlayFireworks() override { Note("Fireworks", [&] { SoundManager::PlayFireworks(); }); }
    void PlayRoundUp(bool endGame) override { Note("RoundUp", [&] { SoundManager::PlayRoundUp(endGame); }); }

private:
    // Only the screens' own requests are noted, not the calls the sound manager makes inside.
    template <class F>
    void Note(const std::string& entry, F&& play) {
        if (depth_ == 0) Heard().push_back(entry);
        ++depth_;
        play();
        --depth_;
    }
    int depth_ = 0;
};

class ScreensFixture : public HeadlessGameTest {
protected:

    ScreensFixture() {
        Heard().clear();
    }
    void WakeRoot() {
        engine::SceneObject& root = world_->CreateObject("TestRoot");
        root.AddComponent<Managers::GameManager>().ReplaceSound(std::make_unique<RecordingSound>(&root));
    }
    // Loads a board scene; what was heard before the first frame after it is kept.
    void LoadBoard(const std::string& scene = "Main") {
        if (!Managers::GameManager::Of(*world_)) WakeRoot();
        Heard().clear();
        world_->LoadScene(scene);
        driver_->Frame();
    }

    static bool WasHeard(const std::string& entry) {
        return std::find(Heard().begin(), Heard().end(), entry) != Heard().end();
    }
    static int IndexHeard(const std::string& entry) {
        auto it = std::find(Heard().begin(), Heard().end(), entry);
        return it == Heard().end() ? -1 : static_cast<int>(it - Heard().begin());
    }

    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::PaymentScreen& Payments() { return *Managers::GameManager::Of(*world_)->myPaymentScreen; }
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }
    engine::SceneObject* Find(const std::string& name) { return world_->Find(name); }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = world_->Find(name);
        return o && o->Shown();
    }
    bool ActiveSelf(const std::string& name) {
        engine::SceneObject* o = world_->Find(name);
        return o && o->ActiveSelf();
    }
    std::string LabelText(engine::SceneObject* o) {
        auto* label = o ? o->FindComponent<engine::Label>() : nullptr;
        return label ? label->text : std::string("<no label>");
    }

};

}  // namespace screenstest
