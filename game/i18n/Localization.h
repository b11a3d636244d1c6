// Turns translation keys into the current language's text. `Localization` is also the scene
// component that gives its own label the text of its key when it first becomes active; the first
// one to start chooses the language from the device for the whole program.
// `SpriteLocalization` shows one of five pictures by the device language, English for any other.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Image;
}

class Localization : public engine::ComponentOf<Localization> {
public:
    static constexpr const char* kTypeName = "Localization";

    // The translation key of this component's label, set in the scene.
    std::string id;
    // The language every lookup uses: "english", "french", "german", "spanish" or "portuguese".
    static std::string CurrentLanguage;

    // The text of `id` in the current language, or "<id> missing in <language>".
    static std::string ResolveStringValue(const std::string& id);
    static void LocalizeText(engine::Label& label, const std::string& id);
    // The table's language name for a two-letter device language ("fr" -> "french"); "english"
    // for any other language.
    static std::string LanguageForDevice(const std::string& deviceLanguage);
    // Sets CurrentLanguage from the device and writes the diagnostic line.
    static void ChooseLanguage(const std::string& deviceLanguage);
    // The current language, chosen from the device first if nothing has chosen it yet, so the
    // voice and the subtitle of the first line of a game are in the same language.
    static const std::string& Language();
    // Forgets the language choice (each test starts as the program does).
    static void ResetForTests();

    static const engine::FieldTable& Fields();

protected:
    void OnEnable() override;

private:
    bool localized_ = false;
};

class SpriteLocalization : public engine::ComponentOf<SpriteLocalization> {
public:
    static constexpr const char* kTypeName = "SpriteLocalization";
    std::string sprite_en, sprite_fr, sprite_de, sprite_es, sprite_pt;
    // The picture for a two-letter device language.
    const std::string& SpriteFor(const std::string& deviceLanguage) const;
    static const engine::FieldTable& Fields();

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    void Apply();
    bool announced_ = false;
};
