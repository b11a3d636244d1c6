/*
 * Turns the program's arguments into an Options struct or an error message. ParseCommandLine finds
 * the row for each argument, fetches a value if the row names one, and runs the row's function,
 * which checks the value and stores it. Rules that involve several options wait until every
 * argument is read. A failed parse leaves the options stored so far in place, so main looks at the
 * error first.
 */
#include "app/CommandLine.h"

#include <sstream>

namespace App {

namespace {

// Accepts digits alone: no sign, space or decimal point. `out` is written before the range test,
// so callers pass a local and copy it only on success.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // Eighteen digits always fit in a long long, so std::stoll below cannot throw for overflow.
    // Leading zeros count towards the 18.
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return out >= lo && out <= hi;
}

// Row order is the order of the usage text. The functions capture nothing, which lets them convert
// to the plain pointer in CommandLineOption.
const CommandLineOption kOptions[] = {
    {"--scene", "NAME", "open this scene first (Gallery, Main, ...)",
     [](Options& o, const std::string& v) -> std::string {
         if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos)
             return "--scene takes a scene name";
         o.scene = v;
         return {};
     }},
    {"--lang", "en|fr|de|es|pt", "play in this language instead of the system's",
     [](Options& o, const std::string& v) -> std::string {
         // The match is exact: "EN" and "fr_FR" are refused.
         if (v != "en" && v != "fr" && v != "de" && v != "es" && v != "pt") return "--lang takes en, fr, de, es or pt";
         o.lang = v;
         return {};
     }},
    {"--windowed", nullptr, "play in a window (the default)",
     [](Options& o, const std::string&) -> std::string {
         o.fullscreen = false;
         return {};
     }},
    {"--fullscreen", nullptr, "play full screen (F11 switches)",
     [](Options& o, const std::string&) -> std::string {
         // --windowed and --fullscreen set the same field, so the later one on the line wins.
         o.fullscreen = true;
         return {};
     }},
    {"--size", "WxH", "window size in pixels (default 1334x750)",
     [](Options& o, const std::string& v) -> std::string {
         const auto x = v.find('x');
         long long w = 0, h = 0;
         // "1334x750" splits at index 4 into "1334" and "750". A second x, as in "800x600x2",
         // leaves "600x2", which ParseInt refuses. Neither size is stored unless both are good.
         if (x == std::string::npos || !ParseInt(v.substr(0, x), 320, 8192, w) || !ParseInt(v.substr(x + 1), 240, 8192, h))
             return "--size takes WxH, e.g. 1334x750 (320x240 to 8192x8192)";
         o.width = static_cast<int>(w);
         o.height = static_cast<int>(h);
         return {};
     }},
    {"--mute", nullptr, "no sound at all",
     [](Options& o, const std::string&) -> std::string {
         o.mute = true;
         return {};
     }},
    {"--headless", nullptr, "run without a window or sound device",
     [](Options& o, const std::string&) -> std::string {
         o.headless = true;
         return {};
     }},
    {"--script", "FILE", "with --headless: run the driver commands in FILE (-: standard input)",
     [](Options& o, const std::string& v) -> std::string {
         o.script = v;
         return {};
     }},
    {"--seed", "N", "seed the random generator (automatic play: the first game's seed)",
     [](Options& o, const std::string& v) -> std::string {
         long long n = 0;
         // The upper limit is the largest uint32_t, so the cast below loses nothing. 0 is a real
         // seed, distinct from none given because the field is optional.
         if (!ParseInt(v, 0, 4294967295LL, n)) return "--seed takes a whole number";
         o.seed = static_cast<uint32_t>(n);
         return {};
     }},
    {"--autoplay", "N", "with --headless: play N whole games automatically, a line for each",
     [](Options& o, const std::string& v) -> std::string {
         long long n = 0;
         // The lower limit of 1 keeps 0 free to mean that no automatic games were asked for.
         if (!ParseInt(v, 1, 100000000, n)) return "--autoplay takes a number of games from 1";
         o.autoplay = static_cast<int>(n);
         return {};
     }},
    {"--monkey", "N", "with --headless: N games of random taps, drags and flicks",
     [](Options& o, const std::string& v) -> std::string {
         long long n = 0;
         if (!ParseInt(v, 1, 100000000, n)) return "--monkey takes a number of games from 1";
         o.monkey = static_cast<int>(n);
         return {};
     }},
    {"--replay", "FILE", "with --headless: play a recorded automatic game again",
     [](Options& o, const std::string& v) -> std::string {
         o.replay = v;
         return {};
     }},
    {"--screenshot", "FILE", "write a PNG of the window after --frames frames, then quit",
     [](Options& o, const std::string& v) -> std::string {
         o.screenshot = v;
         return {};
     }},
    {"--frames", "N", "number of frames to run before quitting",
     [](Options& o, const std::string& v) -> std::string {
         long long n = 0;
         if (!ParseInt(v, 1, 1000000, n)) return "--frames takes a number from 1";
         o.frames = static_cast<int>(n);
         return {};
     }},
    {"--verbose", nullptr, "print what the game is doing",
     [](Options& o, const std::string&) -> std::string {
         o.verbose = true;
         return {};
     }},
    {"--help", nullptr, "show this help",
     [](Options& o, const std::string&) -> std::string {
         o.help = true;
         return {};
     }},
    {"--version", nullptr, "show the version",
     [](Options& o, const std::string&) -> std::string {
         o.version = true;
         return {};
     }},
};

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

std::string Usage(const std::string& program) {
    std::ostringstream u;
    u << "usage: " << program << " [options]\n";
    for (const auto& o : kOptions) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        // Help starts in one column: "--scene NAME" has 12 characters and gets 12 spaces. The size
        // is tested first because 24 minus a larger unsigned size would wrap; such a row gets one
        // space.
        u << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << o.help << '\n';
    }
    return u.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const CommandLineOption* info = nullptr;
        for (const auto& k : kOptions)
            if (a == k.name) info = &k;
        if (!info) { r.error = "unknown option \"" + a + "\""; return r; }
        std::string value;
        if (info->argument) {
            if (i + 1 >= args.size()) { r.error = a + " needs " + info->argument; return r; }
            // The increment also steps past the value, so the loop does not read it as an option.
            value = args[++i];
        }
        if (std::string why = info->apply(o, value); !why.empty()) { r.error = std::move(why); return r; }
    }
    // Checked after the loop so that option order does not matter; the first broken rule is
    // reported. The sum counts modes: --autoplay 5 with --monkey 3 gives 1 + 1 = 2, an error. The
    // last branch gives a screenshot a frame count, since 0 would run until closed.
    if (!o.script.empty() && !o.headless) r.error = "--script needs --headless";
    else if ((o.autoplay || o.monkey || !o.replay.empty()) && !o.headless) r.error = "automatic play needs --headless";
    else if ((o.autoplay > 0) + (o.monkey > 0) + !o.replay.empty() + !o.script.empty() > 1)
        r.error = "--autoplay, --monkey, --replay and --script go one at a time";
    else if (!o.screenshot.empty() && o.headless) r.error = "--screenshot needs a window (not --headless)";
    else if (!o.screenshot.empty() && o.frames == 0) o.frames = 2;
    return r;
}

}  // namespace App
