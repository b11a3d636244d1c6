/*
 * Hands the front end's component types to the registry it is given, one Register call per type; a
 * new type needs its include and its own line here.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/frontend/AgeChecker.h"
#include "game/frontend/IntroTrigger.h"
#include "game/frontend/ScrollCredits.h"
#include "game/frontend/SettingsLinks.h"
#include "game/frontend/Tutorial.h"

void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
    registry.Register<Triggers::IntroTrigger>();
    registry.Register<Tutorial>();
    registry.Register<ScrollCredits>();
    registry.Register<Tools::AgeChecker>();
    registry.Register<Triggers::AssignSettingsLinks>();
    registry.Register<Triggers::AssignMoreAppsLinks>();
}
