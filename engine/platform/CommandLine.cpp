/*
 * Turns the program's argument list into an Options value or an error message, and builds the help
 * text. Both work from one table, which says which words are options and which take a value.
 * Parsing goes left to right and stops at the first bad word with a message; rules that span
 * several options are checked after the whole list is read, so the order of the options does not
 * matter to them.
 */
#include "engine/platform/CommandLine.h"

#include <sstream>

namespace engine {

namespace {

struct OptionInfo {
    const char* name;
    const char* argument;  // null: a switch
    const char* help;
};

// A row makes the parser accept the name and lists it in the usage, but its effect comes from a
// matching branch in ParseCommandLine; a row without one would be accepted and do nothing.
constexpr OptionInfo kOptions[] = {
    {"--scene", "NAME", "open this scene first (Gallery, Main, ...)"},
    {"--lang", "en|fr|de|es|pt", "play in this language instead of the system's"},
    {"--windowed", nullptr, "play in a window (the default)"},
    {"--fullscreen", nullptr, "play full screen (F11 switches)"},
    {"--size", "WxH", "window size in pixels (default 1334x750)"},
    {"--mute", nullptr, "no sound at all"},
    {"--headless", nullptr, "run without a window or sound device"},
    {"--script", "FILE", "with --headless: run the driver commands in FILE"},
    {"--seed", "N", "seed the random generator (with --autoplay/--monkey: the first game's seed)"},
    {"--autoplay", "N", "with --headless: play N whole games automatically and report each"},
    {"--monkey", "N", "with --headless: N games of random taps, drags and flicks"},
    {"--replay", "FILE", "with --headless: play a recorded automatic game again"},
    {"--screenshot", "FILE", "write a PNG of the window after --frames frames, then quit"},
    {"--frames", "N", "number of frames to run before quitting"},
    {"--verbose", nullptr, "print what the game is doing"},
    {"--help", nullptr, "show this help"},
    {"--version", nullptr, "show the version"},
};

// Takes digits only, so a sign, a space or an empty string is refused. The limit of 18 digits
// keeps std::stoll from throwing, since the largest long long has 19. When this returns false, out
// may already hold the out-of-range number.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return out >= lo && out <= hi;
}

}  // namespace

std::string Usage() {
    std::ostringstream u;
    u << "usage: grandset [options]\n";
    for (const auto& o : kOptions) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        // Lines the help up in one column: "--seed N" is 8 characters and gets 16 spaces. The size
        // is tested first because the subtraction is unsigned and would wrap for a left part over
        // 24.
        u << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << o.help << '\n';
    }
    return u.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionInfo* info = nullptr;
        for (const auto& k : kOptions)
            if (a == k.name) info = &k;
        if (!info) { r.error = "unknown option \"" + a + "\""; return r; }
        std::string value;
        if (info->argument) {
            if (i + 1 >= args.size()) { r.error = a + " needs " + info->argument; return r; }
            // Stepping i here keeps the loop from reading the value as the next option.
            value = args[++i];
        }
        long long n = 0;
        if (a == "--scene") {
            if (value.empty() || value.find('/') != std::string::npos || value.find("..") != std::string::npos) {
                r.error = "--scene takes a scene name"; return r;
            }
            o.scene = value;
        } else if (a == "--lang") {
            if (value != "en" && value != "fr" && value != "de" && value != "es" && value != "pt") {
                r.error = "--lang takes en, fr, de, es or pt"; return r;
            }
            o.lang = value;
        } else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--size") {
            // "1334x750" splits into 1334 and 750; in "800x600x2" the second part is "600x2",
            // which ParseInt refuses.
            const auto x = value.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(value.substr(0, x), 320, 8192, w) ||
                !ParseInt(value.substr(x + 1), 240, 8192, h)) {
                r.error = "--size takes WxH, e.g. 1334x750 (320x240 to 8192x8192)"; return r;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--mute") o.mute = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--script") o.script = value;
        else if (a == "--seed") {
            if (!ParseInt(value, 0, 4294967295LL, n)) { r.error = "--seed takes a whole number"; return r; }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--screenshot") o.screenshot = value;
        else if (a == "--frames") {
            if (!ParseInt(value, 1, 1000000, n)) { r.error = "--frames takes a number from 1"; return r; }
            o.frames = static_cast<int>(n);
        } else if (a == "--autoplay" || a == "--monkey") {
            // Zero is refused because the checks after the loop read 0 as not asked for.
            if (!ParseInt(value, 1, 100000000, n)) { r.error = a + " takes a number of games from 1"; return r; }
            (a == "--autoplay" ? o.autoplay : o.monkey) = static_cast<int>(n);
        } else if (a == "--replay") o.replay = value;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
    }
    // With --headless, "--autoplay 3 --monkey 2" passes the first two checks, then sums to 1 + 1
    // and is refused. A screenshot gets its default of two frames only when none of these checks
    // failed.
    if (!o.script.empty() && !o.headless) r.error = "--script needs --headless";
    else if ((o.autoplay || o.monkey || !o.replay.empty()) && !o.headless) r.error = "automatic play needs --headless";
    else if ((o.autoplay > 0) + (o.monkey > 0) + !o.replay.empty() + !o.script.empty() > 1)
        r.error = "--autoplay, --monkey, --replay and --script go one at a time";
    else if (!o.screenshot.empty() && o.frames == 0) o.frames = 2;
    return r;
}

}  // namespace engine
