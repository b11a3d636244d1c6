// The front end headless, through its real scenes: a root wakes as the first scene's does, the
// clock is manual, the sound is recorded, and web addresses go to a recording opener.
#pragma once

#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VoiceScript.h"
#include "game/screens/UIManager.h"

// Drives the real menu and board scenes by object name and reads back what a player would see or
// hear. Tests load a scene, click objects and let the driver's clock run with Wait, then look at
// the outcome through Shown, Text, Sprite, MusicOn and Played. Objects are looked up by name again
// on each call, so the helpers keep working after a scene change. Played shares the seen_ cursor
// across a whole test, so a call made earlier decides what a later one returns.
class FrontendTest : public HeadlessGameTest {
protected:
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards;
    // opener_ only observes.
    FrontendTest() {
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        opener_ = opener.get();
        platform_.SetUrlOpener(std::move(opener));
    }
    void Load(const std::string& scene) {
        world_->LoadScene(scene);
        driver_->Frame();
    }
    void OpenMenu() { Load("MainMenu"); }
    void Wait(float s) { driver_->Wait(s); }
    bool Click(const std::string& name) { return driver_->Click(name); }

    engine::SceneObject* Find(const std::string& name) { return world_->Find(name); }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->Shown();
    }
    // A missing object or label yields a marker instead of "", so a test that expects an empty
    // field cannot pass on a field that is not there.
    std::string Text(const std::string& name) {
        engine::SceneObject* o = Find(name);
        auto* label = o ? o->FindComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label>";
    }
    std::string Sprite(const std::string& name) {
        engine::SceneObject* o = Find(name);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : "<no image>";
    }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::SoundManager& Sound() { return *Managers::GameManager::Of(*world_)->mySoundManager; }
    bool MusicOn() {
        engine::SceneObject* m = Sound().MusicObj.Get();
        return m && m->ActiveSelf();
    }
    engine::VideoSurface& Video() { return *Find("TutorialVid")->GetComponent<engine::VideoSurface>(); }
    bool TutorialTimerRunning() { return world_->Timers().IsRunning(Managers::MenuScreen::kTutorialTimer); }

    // Clips started since the last call.
    std::vector<std::string> Played() {
        // With seen_ at 3 and five clips recorded, this returns entries 3 and 4 and moves seen_ to
        // 5; a second call straight after returns nothing. Tests also call it just to discard
        // earlier clips.
        std::vector<std::string> out;
        for (size_t i = seen_; i < audio_->played.size(); ++i) out.push_back(audio_->played[i].path);
        seen_ = audio_->played.size();
        return out;
    }
    static bool Has(const std::vector<std::string>& clips, const std::string& path) {
        return std::find(clips.begin(), clips.end(), path) != clips.end();
    }
    static std::string Sfx(const std::string& name) { return "Sound/SFX/" + name; }

    engine::RecordingUrlOpener* opener_ = nullptr;
    size_t seen_ = 0;
};
