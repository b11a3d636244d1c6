/*
 * Cuts the text into paragraphs at newlines, then fills each line word by word, asking the
 * caller's measure whether the next word still fits. No-break spaces become ordinary ones only
 * after a word has been cut out, so they never act as a break.
 */
#include "engine/assets/TextLayout.h"

namespace engine {

// U+00A0 is the byte pair C2 A0 in UTF-8, so both bytes are consumed for one space; a C2 followed
// by anything else is copied unchanged.
std::string SpacesForDrawing(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> WrapText(std::string_view text, float maxWidth, const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);

        if (maxWidth <= 0) {
            lines.push_back(SpacesForDrawing(para));
        } else {
            // Words are what lies between runs of ordinary spaces; a leading run stays with the
            // first word so indentation survives.
            std::string line;
            bool lineHasWord = false;
            size_t i = 0;
            while (i < para.size()) {
                size_t s = i;
                while (s < para.size() && para[s] == ' ') ++s;
                const std::string spaces(para.substr(i, s - i));
                size_t e = s;
                while (e < para.size() && para[e] != ' ') ++e;
                const std::string word = SpacesForDrawing(para.substr(s, e - s));
                i = e;
                // Spaces after the last word are dropped, but a paragraph of nothing but spaces
                // keeps them.
                if (word.empty()) {  // trailing spaces
                    if (!lineHasWord) line += spaces;
                    break;
                }
                if (!lineHasWord) {
                    line += spaces + word;
                    lineHasWord = true;
                    continue;
                }
                // With one unit per character and maxWidth 5, "aa bb cc" gives "aa bb" (5 fits),
                // then "cc", since the whole would be 8.
                const std::string candidate = line + spaces + word;
                if (measure(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = word;
                }
            }
            lines.push_back(line);
        }
        // Tested after the push, so empty text gives one empty line and "a\n" gives "a" and an
        // empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
