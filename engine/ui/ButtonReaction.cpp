/*
 * Ties a click listener on the object's button to the time the component is enabled, keeping the
 * listener's id in between as the handle for removal.
 */
#include "engine/ui/ButtonReaction.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine {

void ButtonReaction::OnEnable() {
    auto* button = Object().GetComponent<Button>();
    if (!button) return;
    // The callback belongs to the button, so it holds a Ref, checked on each click, and no bare
    // this.
    Ref<ButtonReaction> self(this);
    listener_ = button->AddListener([self] {
        if (ButtonReaction* r = self.Get(); r && r->IsActive()) r->OnClicked();
    });
}

void ButtonReaction::OnDisable() {
    if (auto* button = Object().GetComponent<Button>(); button && listener_) button->RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace engine
