// Small helpers every screen component uses on the objects it binds: showing and hiding, the
// buttons on an object, and leaving a game for the menu.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine {
class World;
}

namespace Managers::screens {

using ObjectRef = engine::Ref<engine::SceneObject>;

inline void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline void SetShown(const ObjectRef& ref, bool shown) { SetShown(ref.Get(), shown); }
inline void Flip(engine::SceneObject* o) {
    if (o) o->SetActive(!o->ActiveSelf());
}
inline bool IsShown(const ObjectRef& o) { return o && o->Shown(); }

// The button on the object itself, or the first one in its subtree; null where there is none.
inline engine::Button* ButtonOn(engine::SceneObject* o) { return o ? o->GetComponent<engine::Button>() : nullptr; }
inline engine::Button* FirstButtonIn(engine::SceneObject* o) { return o ? o->FindComponent<engine::Button>() : nullptr; }
inline void Listen(engine::Button* button, engine::Button::Listener listener) {
    if (button) button->AddListener(std::move(listener));
}

// Leaving a game for the menu. A build without the menu scene keeps the game running rather
// than failing on a missing scene.
void LoadMenu(engine::World& world);
// True when this build has the menu scene to return to (warned once when it has not).
bool HasMenuScene(engine::World& world);

}  // namespace Managers::screens
