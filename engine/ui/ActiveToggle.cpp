#include "engine/ui/ActiveToggle.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLog.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"

namespace engine {

void ActiveToggle::Load(const nlohmann::json& f) { json_fields::Optional(f, "target", target); }

void ActiveToggle::OnEnable() {
    auto* button = Object().GetComponent<Button>();
    if (!button) return;
    // See ClickSound: a copied button carries our old listener id.
    if (listener_) button->RemoveListener(listener_);
    Ref<ActiveToggle> self(this);
    listener_ = button->AddListener([self] {
        ActiveToggle* t = self.Get();
        if (!t || !t->IsActive()) return;
        if (SceneObject* o = t->GetWorld().Find(t->target)) o->SetActive(!o->ActiveSelf());
        else ReportAssetOnce("toggle:" + t->target, "\"" + t->Object().Name() + "\" toggles \"" + t->target + "\", which does not exist");
    });
}

void ActiveToggle::OnDisable() {
    if (auto* button = Object().GetComponent<Button>(); button && listener_) button->RemoveListener(listener_);
}

}  // namespace engine
