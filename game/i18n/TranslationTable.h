// The compiled translation table: every text the child reads or hears, in five languages, and the
// translators' note of each key under the language "". The data is generated at build time from
// game/i18n/po/*.po by tools/i18n/gen_translations.py; nothing is read from disk at run time.
// Read-only and standard-library only, so Localization, tools and tests can all use it at any time.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace TranslationTable {

// ---- Defined by the generated TranslationTable.cpp ----------------------------------------------

// Language names in table order: "english", "french", "german", "spanish", "portuguese", "" (notes).
std::span<const std::string_view> LanguageNames();
// Every translation key in table order; every language holds exactly these keys.
std::span<const std::string_view> Keys();
// One language's texts, index for index with Keys(); empty for an index past the last language.
std::span<const std::string_view> Texts(std::size_t language);
// The parents' feedback address (build setting GRANDSET_CONTACT_EMAIL), in lower case. Its
// translation key is the same address in capitals, and every language's text is this address.
std::string_view ContactAddress();

// ---- Lookups ------------------------------------------------------------------------------------

// The language whose texts are translators' notes; no device language selects it.
inline constexpr std::string_view NotesLanguage = "";

inline std::optional<std::size_t> FindLanguage(std::string_view name) {
    const auto names = LanguageNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// Hash lookup of a key's index, built once on first use. Keys are exact: case, spaces and the
// typographic apostrophe all count.
inline std::optional<std::size_t> FindKey(std::string_view key) {
    static const std::unordered_map<std::string_view, std::size_t> index = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        const auto keys = Keys();
        map.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            map.emplace(keys[i], i);
        }
        return map;
    }();
    const auto found = index.find(key);
    if (found == index.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The text of `key` in `language`, or nothing when either is not in the table.
inline std::optional<std::string_view> Find(std::string_view language, std::string_view key) {
    const auto lang = FindLanguage(language);
    const auto index = FindKey(key);
    if (!lang || !index) {
        return std::nullopt;
    }
    return Texts(*lang)[*index];
}

}  // namespace TranslationTable
