/*
 * Formats dollar amounts per language, and rewrites a scene label by reading its number back out
 * and formatting it again.
 */
#include "game/i18n/MoneyFormat.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Widgets.h"

#include "game/i18n/Localization.h"

namespace I18n {

namespace {
constexpr const char* kNoBreakSpace = "\u00a0";
}

std::string MoneyText(int dollars, const std::string& language) {
    const std::string number = std::to_string(std::max(0, dollars));
    if (language == "french" || language == "german" || language == "spanish") return number + kNoBreakSpace + "$";
    if (language == "portuguese") return std::string("$") + kNoBreakSpace + number;
    return "$" + number;
}

std::string MoneyText(int dollars) { return MoneyText(dollars, Localization::Language()); }

void MoneyLabel::OnEnable() {
    engine::Label* label = Object().GetComponent<engine::Label>();
    if (!label) return;
    // The amount is the label's number, however it is written now.
    const std::string& text = label->text;
    // Only the first run of digits is kept: in French "$3" becomes "3 $", and any other text
    // around the number is lost.
    const size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos) return;
    size_t end = first;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Six digits at most keep std::stoi within an int; a longer number stays as the scene wrote
    // it.
    if (end - first > 6) return;
    const std::string written = MoneyText(std::stoi(text.substr(first, end - first)));
    if (written != text) label->SetText(written);
}

}  // namespace I18n
