// One way of writing money per language, and the table's texts written that way: a French child
// never reads "$5" on one screen and "5 $" on the next.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/i18n/MoneyFormat.h"
#include "game/i18n/TranslationTable.h"

namespace {

const char* const kLanguages[] = {"english", "french", "german", "spanish", "portuguese"};

TEST(MoneyFormat, EachLanguageWritesAmountsItsOwnWayAndNeverBelowZero) {
    const struct {
        const char* language;
        int dollars;
        const char* text;
    } cases[] = {
        {"english", 5, "$5"},
        {"english", 21, "$21"},
        {"french", 5, "5\u00a0$"},
        {"german", 10, "10\u00a0$"},
        {"spanish", 1, "1\u00a0$"},
        {"portuguese", 20, "$\u00a020"},
        {"english", -1, "$0"},      // the loss leaves the money at -1 inside
        {"portuguese", -1, "$\u00a00"},
        {"italian", 3, "$3"},       // no table of its own: as English
    };
    for (const auto& c : cases) EXPECT_EQ(I18n::MoneyText(c.dollars, c.language), c.text) << c.language << " " << c.dollars;
}

TEST(MoneyFormat, EveryAmountInTheTableIsWrittenAsItsLanguageWritesMoney) {
    // Byte-wise: a space, a no-break space or a narrow one between the sign and the number.
    const std::string gap = "(?: |\xC2\xA0|\xE2\x80\xAF)?";
    const std::regex money("\\$" + gap + "(\\d+)|(\\d+)" + gap + "\\$");
    for (const char* language : kLanguages) {
        int amounts = 0;
        for (std::string_view key : TranslationTable::Keys()) {
            const auto text = TranslationTable::Find(language, key);
            ASSERT_TRUE(text) << key;
            const std::string s(*text);
            for (auto it = std::sregex_iterator(s.begin(), s.end(), money); it != std::sregex_iterator(); ++it) {
                const std::smatch& m = *it;
                const int dollars = std::stoi(m[1].matched ? m[1].str() : m[2].str());
                EXPECT_EQ(m.str(0), I18n::MoneyText(dollars, language)) << language << " " << key << ": " << s;
                ++amounts;
            }
        }
        EXPECT_GT(amounts, 50) << language;
    }
}

}  // namespace
