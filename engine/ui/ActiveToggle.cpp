/*
 * Binds the target's name to a field and flips that object's active flag on a click.
 */
#include "engine/ui/ActiveToggle.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLog.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"

namespace engine {

const FieldTable& ActiveToggle::Fields() {
    static const FieldTable table{Field<ActiveToggle>{"target", &ActiveToggle::target}};
    return table;
}

void ActiveToggle::OnClicked() {
    // Find leaves activeOnly false, so a hidden target is found and can come back.
    if (SceneObject* o = Tree().Find(target)) o->SetActive(!o->ActiveSelf());
    else ReportAssetOnce("toggle:" + target, "\"" + Object().Name() + "\" toggles \"" + target + "\", which does not exist");
}

}  // namespace engine
