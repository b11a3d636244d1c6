/*
 * Picks one of five languages from the device's code and uses it to look up texts and pictures.
 * The choice is shared by the whole program: the first text lookup makes it if no label has, and
 * each label chooses again from the device when it is first enabled. Texts then come from the
 * table under CurrentLanguage, while pictures follow the device's code directly and ignore
 * CurrentLanguage.
 */
#include "game/i18n/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/i18n/TranslationTable.h"

namespace {

struct LanguageInfo {
    const char* code;
    const char* name;
    const char* line;
};

// The first row is also the fallback line of ChooseLanguage, so English has to stay first. Each
// name must match a language name of the translation table, or every lookup in it would miss.
constexpr LanguageInfo kLanguages[] = {
    {"en", "english", "This system is in English. "},
    {"fr", "french", "This system is in French. "},
    {"de", "german", "This system is in German. "},
    {"es", "spanish", "This system is in Spanish. "},
    {"pt", "portuguese", "This system is in Portuguese. "},
};

// The comparison is exact: "FR" or "fr-CA" finds nothing, and callers then fall back to English.
// The result points into the constant table and stays valid.
const LanguageInfo* Known(const std::string& code) {
    for (const auto& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

// Set once a language has been chosen, by a label or by the first lookup.
bool gChosen = false;

// With no current world there is no device to ask, and English is assumed.
std::string DeviceLanguage() {
    engine::World* w = engine::World::Current();
    return w ? w->GetPlatform().GetDevice().language : "en";
}

}  // namespace

std::string Localization::CurrentLanguage = "english";

std::string Localization::LanguageForDevice(const std::string& deviceLanguage) {
    const LanguageInfo* l = Known(deviceLanguage);
    return l ? l->name : "english";
}

void Localization::ChooseLanguage(const std::string& deviceLanguage) {
    const LanguageInfo* l = Known(deviceLanguage);
    engine::log::Info(l ? l->line : kLanguages[0].line);
    CurrentLanguage = l ? l->name : "english";
    gChosen = true;
}

void Localization::ResetForTests() {
    CurrentLanguage = "english";
    gChosen = false;
}

// Setting CurrentLanguage directly does not count as a choice: until ChooseLanguage has run, the
// first call here overwrites it. The returned reference follows later changes.
const std::string& Localization::Language() {
    if (!gChosen) ChooseLanguage(DeviceLanguage());
    return CurrentLanguage;
}

std::string Localization::ResolveStringValue(const std::string& id) {
    // A text asked for before any label has started still follows the device, so a French child
    // never sees an English prompt just because it was the first text of the game.
    Language();
    if (auto text = TranslationTable::Find(CurrentLanguage, id)) return std::string(*text);
    // The message is returned as the text, so a missing key shows up on the label itself.
    std::string missing = id + " missing in " + CurrentLanguage;
    engine::log::WarnOnce(missing);
    return missing;
}

void Localization::LocalizeText(engine::Label& label, const std::string& id) {
    engine::log::Info("Localizing " + id);
    label.SetText(ResolveStringValue(id));
    engine::log::Info("Localized to " + label.text);
}

const engine::FieldTable& Localization::Fields() {
    static const engine::FieldTable table{engine::Field<Localization>{"id", &Localization::id}};
    return table;
}

void Localization::OnEnable() {
    // Only the first enable writes the text; a label shown again keeps it, even if the language
    // has changed since.
    if (localized_) return;
    localized_ = true;
    ChooseLanguage(DeviceLanguage());
    if (auto* label = Object().GetComponent<engine::Label>()) LocalizeText(*label, id);
}

const std::string& SpriteLocalization::SpriteFor(const std::string& code) const {
    if (code == "fr") return sprite_fr;
    if (code == "de") return sprite_de;
    if (code == "es") return sprite_es;
    if (code == "pt") return sprite_pt;
    return sprite_en;
}

const engine::FieldTable& SpriteLocalization::Fields() {
    using F = engine::Field<SpriteLocalization>;
    static const engine::FieldTable table{
        F{"sprite_en", &SpriteLocalization::sprite_en}, F{"sprite_fr", &SpriteLocalization::sprite_fr},
        F{"sprite_de", &SpriteLocalization::sprite_de}, F{"sprite_es", &SpriteLocalization::sprite_es},
        F{"sprite_pt", &SpriteLocalization::sprite_pt}};
    return table;
}

void SpriteLocalization::Apply() {
    auto* image = Object().FindComponent<engine::Image>(false);
    if (!image) return;
    const std::string& sprite = SpriteFor(DeviceLanguage());
    // This runs every frame, so the sprite is set only when it differs; a device language that
    // changes during play is picked up by the next update.
    if (image->sprite != sprite) image->SetSprite(sprite);
}

void SpriteLocalization::OnEnable() {
    if (!announced_) {
        announced_ = true;
        if (const LanguageInfo* l = Known(DeviceLanguage())) engine::log::Info(l->line);
    }
    Apply();  // the right picture from the first frame on
}

void SpriteLocalization::Update(float) { Apply(); }
