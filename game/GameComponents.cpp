/*
 * Fills the given registry with the engine's component types and the game's own, the frontend's
 * through a function of theirs, and then installs a text lookup in the engine that is not tied to
 * that registry.
 */
#include "game/GameComponents.h"

#include "engine/world/BuiltinComponents.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/board/DiceRoller.h"
#include "game/board/Rotator.h"
#include "game/board/StripRepeat.h"
#include "game/board/SimpleAnimator.h"
#include "game/core/DebugManager.h"
#include "game/GameManager.h"
#include "game/frontend/FrontendComponents.h"
#include "game/i18n/Localization.h"
#include "game/i18n/MoneyFormat.h"
#include "game/i18n/TranslationTable.h"
#include "game/money/BankDrop.h"
#include "game/money/MoneyDrag.h"
#include "game/screens/PauseButton.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<Managers::GameManager>();
    registry.Register<DebugManager>();
    registry.Register<DiceRoller>();
    registry.Register<Tools::SimpleAnimator>();
    registry.Register<Rotator>();
    registry.Register<StripRepeat>();
    registry.Register<Localization>();
    registry.Register<SpriteLocalization>();
    registry.Register<I18n::MoneyLabel>();
    registry.Register<PauseButton>();
    RegisterFrontendComponents(registry);
    registry.Register<Tools::MoneyDrag>();
    registry.Register<Tools::BankDrop>();
    // Picture recipes take their text layers from the game's translation table.
    engine::SetTranslationLookup([](const std::string& key, const std::string& language) {
        // The device language goes through LanguageForDevice before the table is asked. A key the
        // table lacks comes back as itself, so a recipe still gets some text, and a hit is copied
        // because the lookup returns its string by value.
        auto text = TranslationTable::Find(Localization::LanguageForDevice(language), key);
        return text ? std::string(*text) : key;
    });
}
