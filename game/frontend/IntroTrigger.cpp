/*
 * Moves the app on from an intro scene by timer or by tap. Start picks the wait from the scene's
 * name, and both ways end in LoadNext, which asks the world for the following scene.
 */
#include "game/frontend/IntroTrigger.h"

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace Triggers {

std::string IntroTrigger::NextScene(const std::string& scene) { return scene == "IntroA" ? "Intro" : "MainMenu"; }

void IntroTrigger::Start() {
    engine::World& world = GetWorld();
    // Timers belong to this object, so a skip (which loads the next scene) leaves none behind.
    engine::SceneObject* self = &Object();
    if (world.SceneName() == "IntroA") {
        engine::SceneObject* logo = world.Find("Korvex");
        engine::Image* image = logo ? logo->GetComponent<engine::Image>() : nullptr;
        if (image) {
            image->SetAlpha(0);
            world.Tweens().Alpha(*image, 1, kLogoFadeSeconds).OnComplete([this, self, &world] {
                world.Timers().Once(kLogoHoldSeconds, [this] { LoadNext(); }, {}, self);
            });
        } else {
            // Without a logo picture the wait is the same 0.8 + 4 = 4.8 seconds, so the scene
            // still moves on.
            world.Timers().Once(kLogoFadeSeconds + kLogoHoldSeconds, [this] { LoadNext(); }, {}, self);
        }
    } else {
        world.Timers().Once(kIntroSeconds, [this] { LoadNext(); }, {}, self);
    }
    if (auto* button = Object().GetComponent<engine::Button>()) button->AddListener([this] { LoadNext(); });
}

void IntroTrigger::LoadNext() {
    // A tap and the timer can both arrive here; the flag lets one request through.
    if (leaving_) return;
    leaving_ = true;
    GetWorld().RequestSceneLoad(NextScene(GetWorld().SceneName()));
}

}  // namespace Triggers
