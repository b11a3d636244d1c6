// Line breaking and text drawing: lines break at ordinary spaces only, a no-break space holds
// its two words together and is drawn as a space, and a label shrinks to fit when asked.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/assets/TextLayout.h"
#include "engine/backend/sdl/SdlText.h"

namespace {

const std::string kNbsp = "\u00a0";

// One unit per character (codepoint), so widths read like character counts.
float Chars(std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "dé" is three bytes but
    // counts as 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(WrapText, BreaksOnlyAtOrdinarySpaces) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A line may be exactly as wide as the limit: "Lance le dé" is 11 characters and stays whole.
    // Joined by a no-break space, "dé !" moves down together, and comes back with an ordinary
    // space in it. A piece with no place to break is left wider than the limit, and a width of 0
    // turns wrapping off. Spaces at the start are kept and those at the end dropped, and empty
    // text still gives one line.
    const Case cases[] = {
        {"Lance le dé !", 11, {"Lance le dé", "!"}},
        {"Lance le dé" + kNbsp + "!", 11, {"Lance le", "dé !"}},
        {"«" + kNbsp + "Lance" + kNbsp + "le" + kNbsp + "dé" + kNbsp + "!" + kNbsp + "»", 5, {"« Lance le dé ! »"}},
        {"one two\nthree four", 20, {"one two", "three four"}},
        {"a\n\nb", 20, {"a", "", "b"}},
        {"Donaudampfschifffahrt ist lang", 10, {"Donaudampfschifffahrt", "ist lang"}},
        {"no wrapping at all", 0, {"no wrapping at all"}},
        {"  indented", 20, {"  indented"}},
        {"ends with spaces   ", 9, {"ends with", "spaces"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::WrapText(c.text, c.width, Chars), c.lines) << c.text << " @" << c.width;
}

TEST(WrapText, MeasuresLinesAsTheyAreDrawn) {
    std::vector<std::string> measured;
    // The measuring function notes each string it is given. None may contain a no-break space,
    // since a font could give that character another width than the space that is drawn.
    engine::WrapText("dé" + kNbsp + "! et plus", 4, [&](std::string_view l) { measured.emplace_back(l); return Chars(l); });
    for (const auto& m : measured) EXPECT_EQ(m.find(kNbsp), std::string::npos) << m;
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the body of the test from running at all.
        if (!text_.HasTextFont()) GTEST_SKIP() << "no Andika font installed";
    }
    engine::SdlText text_;
};

TEST_F(TextDrawing, NoBreakSpaceDrawsExactlyLikeASpace) {
    engine::TextStyle style;
    style.pixelSize = 32;
    const auto a = text_.Render("dé" + kNbsp + "!", style, 0).image;
    const auto b = text_.Render("dé !", style, 0).image;
    // Two empty pictures would be equal and prove nothing, so the test stops here if nothing was
    // drawn.
    ASSERT_FALSE(a.Empty());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST_F(TextDrawing, NoBreakSpaceKeepsTwoWordsOnOneLineWithTheRealFont) {
    const int px = 30;
    const std::string plain = "Lance le dé !", joined = "Lance le dé" + kNbsp + "!";
    // Just too narrow for the whole sentence.
    const int width = static_cast<int>(text_.Measure({plain}, px, false).x) - 2;
    // The width is two pixels short of the whole sentence, so something has to move down: only "!"
    // here, but "dé !" when the two are joined.
    EXPECT_EQ(text_.Wrap(plain, px, false, width), (std::vector<std::string>{"Lance le dé", "!"}));
    EXPECT_EQ(text_.Wrap(joined, px, false, width), (std::vector<std::string>{"Lance le", "dé !"}));
}

TEST_F(TextDrawing, FitSizeShrinksUntilTheTextFits) {
    const std::string t = "Wirf den Würfel! Die Ente läuft über die Straße.";
    const int full = static_cast<int>(text_.Measure({t}, 30, false).x);
    const int fitted = text_.FitSize(t, false, 30, 10, full / 2, full / 2, 40);
    EXPECT_LT(fitted, 30);
    EXPECT_GE(fitted, 10);
    // Wrapped again at the size that was found, because the line breaks and so the height depend
    // on the size.
    const auto lines = text_.Wrap(t, fitted, false, full / 2);
    EXPECT_LE(text_.Measure(lines, fitted, false).y, 40);
    // Nothing fits into 5 x 5 pixels, so the lower limit comes back and not a smaller size.
    EXPECT_EQ(text_.FitSize(t, false, 30, 10, full / 2, 5, 5), 10) << "the smallest size when nothing fits";
    EXPECT_EQ(text_.FitSize("Hi", false, 30, 10, 0, 400, 100), 30) << "no shrinking when it fits";
}

TEST_F(TextDrawing, EveryAccentOfTheFiveLanguagesHasAGlyph) {
    // A missing glyph draws as the font's empty box; each accented letter must differ from its
    // base letter.
    engine::TextStyle style;
    style.pixelSize = 28;
    const std::pair<const char*, const char*> pairs[] = {
        {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"}, {"à", "a"}, {"â", "a"}, {"ç", "c"}, {"î", "i"}, {"ï", "i"},
        {"ô", "o"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"}, {"ÿ", "y"}, {"œ", "o"}, {"ä", "a"}, {"ö", "o"}, {"ß", "s"},
        {"á", "a"}, {"í", "i"}, {"ñ", "n"}, {"ó", "o"}, {"ú", "u"}, {"¡", "!"}, {"¿", "?"}, {"ã", "a"}, {"õ", "o"},
        {"É", "E"}, {"Ç", "C"}, {"Ü", "U"}, {"«", "<"}, {"»", ">"}};
    for (auto [accented, base] : pairs) {
        const auto a = text_.Render(accented, style, 0).image, b = text_.Render(base, style, 0).image;
        // Without this check an empty picture would pass the next one, since it too differs from
        // the base letter.
        EXPECT_FALSE(a.Empty()) << accented;
        EXPECT_TRUE(a.width != b.width || a.pixels != b.pixels) << accented << " looks like " << base;
    }
}

TEST_F(TextDrawing, EmojiComeInColourAtTheFontsOneSize) {
    if (!text_.HasEmojiFont()) GTEST_SKIP() << "no colour emoji font";
    const auto e = text_.Emoji("🐤");
    EXPECT_EQ(e.width, 136);
    EXPECT_EQ(e.height, 128);
    int yellow = 0;
    // Four bytes per pixel, red first and alpha last. A grey or black drawing cannot count,
    // because its red and blue would be equal.
    for (size_t i = 0; i + 3 < e.pixels.size(); i += 4)
        yellow += e.pixels[i + 3] > 200 && e.pixels[i] > 230 && e.pixels[i + 1] > 150 && e.pixels[i + 2] < 90;
    EXPECT_GT(yellow, 1000);
}

}  // namespace
