/*
 * Takes bytes straight from the stream's buffer and stores at most `most` of them; SkipRestOfLine
 * carries on where a TooLong result stopped.
 */
#include "engine/core/LineReader.h"

#include <istream>
#include <limits>

namespace engine {

LineRead ReadLine(std::istream& in, std::string& line, size_t most) {
    line.clear();
    // `true` keeps leading whitespace, blank lines included, which would otherwise be skipped.
    std::istream::sentry ready(in, true);
    if (!ready) return LineRead::End;
    std::streambuf& buffer = *in.rdbuf();
    while (true) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? (in.setstate(std::ios::failbit), LineRead::End) : LineRead::Line;
        }
        if (c == '\n') break;
        if (line.size() >= most) {
            // With `most` 4, "abcd\n" is a whole line; in "abcde" the e is put back for the next
            // read.
            buffer.sungetc();
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
    return LineRead::Line;
}

void SkipRestOfLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

}  // namespace engine
