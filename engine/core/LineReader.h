// Reading text files a line at a time with a cap on a line's length, so a file without line
// ends (or /dev/zero behind a pipe) cannot make the reader hold more than a line's worth.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace engine {

// Far longer than any line of a script or a replay the game writes or a person types.
constexpr size_t kMostLineBytes = 4096;

enum class LineRead { Line, End, TooLong };

// The next line without its '\n'. TooLong when it runs past `most`
// bytes: the line is left unread from there, so the caller decides whether to skip it.
LineRead ReadLine(std::istream& in, std::string& line, size_t most = kMostLineBytes);
// Skips the rest of a line that was too long, up to and including its end.
void SkipRestOfLine(std::istream& in);

}  // namespace engine
