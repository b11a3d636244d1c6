#include "engine/ui/ActiveToggle.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLog.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"

namespace engine {

void ActiveToggle::Load(const nlohmann::json& f) { json_fields::Optional(f, "target", target); }

void ActiveToggle::OnClicked() {
    if (SceneObject* o = GetWorld().Find(target)) o->SetActive(!o->ActiveSelf());
    else ReportAssetOnce("toggle:" + target, "\"" + Object().Name() + "\" toggles \"" + target + "\", which does not exist");
}

}  // namespace engine
