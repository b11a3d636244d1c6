/*
 * Turns script text into table commands and runs them against the world and its driver. A line is
 * split into words, the longest command name that leads it is looked up in kCommands, and the
 * row's check must accept the remaining words before its run function may see them. Run parses the
 * whole input first and then executes, while RunStreaming parses and executes line by line. Both
 * hand one ScriptRun to their commands, which carries the line number, the failure count and the
 * position in the recorded sounds from one command to the next.
 */
#include "engine/backend/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/LineReader.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

// Splits a line into words; a double-quoted word may hold spaces and \" escapes.
bool Tokenize(const std::string& line, ScriptWords& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for a negative char, which bytes above 0x7F are
        // where char is signed.
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        std::string w;
        // A quote opens a quoted word only at the word's start: ab"c d" gives the two words ab"c
        // and d".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) { w += line[i + 1]; i += 2; continue; }
                if (line[i] == '"') { closed = true; ++i; break; }
                w += line[i++];
            }
            if (!closed) { error = "unclosed quote"; return false; }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        // An empty pair of quotes still adds a word, so a script can expect an empty text.
        words.push_back(w);
    }
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        // stof stops at the first character it cannot use and accepts "inf" and "nan". Comparing
        // the length refuses "5s" (1 of 2 characters used), and isfinite refuses the other two.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The ranges a script's numbers must keep: longer waits and drags are typing mistakes, and
// beyond them frame counts and pixel steps would overflow.
constexpr float kMaxWaitSeconds = static_cast<float>(HeadlessDriver::kMaxWaitSeconds);  // 36,000 frames
constexpr float kMaxDragPixels = 10000;     // a few screens in any direction
constexpr float kMaxGestureSeconds = 60;    // one drag
// With loIncluded false the lower bound itself is refused: a drag time of "0" fails while "0.01"
// passes.
bool IsWithin(const std::string& s, float lo, float hi, bool loIncluded = true) {
    float f = 0;
    return ParseFloat(s, f) && (loIncluded ? f >= lo : f > lo) && f <= hi;
}
bool IsTicks(const std::string& s) {
    try {
        size_t used = 0;
        const long long t = std::stoll(s, &used);
        return used == s.size() && t >= ManualClock::kMinTicks && t <= ManualClock::kMaxTicks;
    } catch (...) {
        return false;
    }
}


// Follows the convention of ScriptCommand::check: an empty string means the arguments suit, and
// any other text is the reason they do not.
std::string Count(const ScriptWords& a, size_t lo, size_t hi) {
    if (a.size() < lo || a.size() > hi) return "wrong number of arguments";
    return {};
}
std::string OneWord(const ScriptWords& a) { return Count(a, 1, 1); }
std::string NoWords(const ScriptWords& a) { return Count(a, 0, 0); }

// A message safe for a terminal: control characters and bytes that are not UTF-8 (a binary
// file given as a script) are shown as \xNN, and a long line is cut.
std::string Printable(const std::string& s) {
    // The limit is tested before each character is added, and one step adds at most 4 bytes, so
    // the text can reach 203 bytes before the dots.
    constexpr size_t kMaxShown = 200;
    std::string out;
    char hex[8];
    for (size_t i = 0; i < s.size() && out.size() < kMaxShown;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length as the lead byte tells it; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The length test comes before the loop below, so the loop never reads past the end. Lead
        // bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, which UTF-8 forbids.
        bool ok = n > 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok && n == 1 && (c < 0x20 || c == 0x7F)) ok = false;
        if (ok) {
            out.append(s, i, n);
            i += n;
        } else {
            // Just one byte is escaped and skipped, so reading picks up again at the very next
            // one: the bytes C3 28 come out as \xC3 followed by an opening bracket.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++i;
        }
    }
    if (out.size() >= kMaxShown) out += "...";
    return out;
}

std::string FirstLabelText(SceneObject& o) {
    if (auto* l = o.FindComponent<Label>()) return l->text;
    return {};
}

// Negative, because both run loops take a status of 0 or more as the exit status to stop with.
constexpr int kGoOn = -1;

// A run function relies on its row's check having passed: it indexes its arguments and calls stof
// or stoll without testing or catching. Loosen a check and the matching run must be looked at too.
const ScriptCommand kCommands[] = {
    {"scene", "NAME", "loads a scene", OneWord,
     [](ScriptRun& r, const ScriptWords& a) {
         try {
             r.world.LoadScene(a[0]);
         } catch (const AssetError& e) {
             // A scene that cannot be loaded ends the script with status 2, since the commands
             // after it would act on the wrong scene.
             r.Error(e.what());
             return 2;
         }
         r.driver.Frame();
         return kGoOn;
     }},
    {"lang", "CODE", "sets the device language", OneWord,
     [](ScriptRun& r, const ScriptWords& a) {
         r.world.GetPlatform().GetDevice().language = a[0];
         return kGoOn;
     }},
    {"clock", "TICKS", "sets the local time (100-ns ticks), so every reseeded draw is known",
     [](const ScriptWords& a) {
         return a.size() == 1 && IsTicks(a[0])
                    ? ""
                    : std::string("TICKS must be a whole number from 0 (0001-01-01) to 3155378975999999999 (9999-12-31)");
     },
     [](ScriptRun& r, const ScriptWords& a) {
         // The cast gives null when the platform's clock is not a ManualClock. That is reported on
         // the error stream, but the script goes on and no failure is counted.
         if (auto* clock = dynamic_cast<ManualClock*>(&r.world.GetPlatform().GetClock())) clock->Set(std::stoll(a[0]));
         else r.Error("the clock is the system's and cannot be set");
         return kGoOn;
     }},
    {"wait", "SECONDS", "runs frames at 60 a second of game time",
     [](const ScriptWords& a) {
         // The 600 in the message is typed out, so it has to change together with kMaxWaitSeconds.
         return a.size() == 1 && IsWithin(a[0], 0, kMaxWaitSeconds) ? "" : std::string("SECONDS must be 0 to 600");
     },
     [](ScriptRun& r, const ScriptWords& a) {
         r.driver.Wait(std::stof(a[0]));
         return kGoOn;
     }},
    {"click", "NAME", "clicks the centre of the first shown object of that name that takes clicks", OneWord,
     [](ScriptRun& r, const ScriptWords& a) {
         // A click that lands prints nothing; one that finds no target counts as a failure, like a
         // failed expect.
         if (!r.driver.Click(a[0])) r.Result(false, "click " + a[0] + ": no shown object of that name takes clicks");
         return kGoOn;
     }},
    {"drag", "NAME DX DY [SECONDS]", "drags an object by a pixel delta and releases it",
     [](const ScriptWords& a) {
         // The word count is tested first, so a[1], a[2] and a[3] are read only when they exist.
         const bool ok = (a.size() == 3 || a.size() == 4) && IsWithin(a[1], -kMaxDragPixels, kMaxDragPixels) &&
                         IsWithin(a[2], -kMaxDragPixels, kMaxDragPixels) &&
                         (a.size() == 3 || IsWithin(a[3], 0, kMaxGestureSeconds, false));
         return ok ? "" : std::string("DX and DY must be -10000 to 10000 pixels, SECONDS above 0 and at most 60");
     },
     [](ScriptRun& r, const ScriptWords& a) {
         const float secs = a.size() == 4 ? std::stof(a[3]) : 0.25f;
         if (!r.driver.Drag(a[0], {std::stof(a[1]), std::stof(a[2])}, secs))
             r.Result(false, "drag " + a[0] + ": no shown object of that name");
         return kGoOn;
     }},
    {"dragto", "NAME TARGET [SECONDS]", "drags an object and drops it on another",
     [](const ScriptWords& a) {
         const bool ok = (a.size() == 2 || a.size() == 3) && (a.size() == 2 || IsWithin(a[2], 0, kMaxGestureSeconds, false));
         return ok ? "" : std::string("SECONDS must be above 0 and at most 60");
     },
     [](ScriptRun& r, const ScriptWords& a) {
         const float secs = a.size() == 3 ? std::stof(a[2]) : 0.25f;
         if (!r.driver.DragTo(a[0], a[1], secs)) r.Result(false, "dragto " + a[0] + " " + a[1] + ": both must be shown");
         return kGoOn;
     }},
    {"expect shown", "NAME", "checks that an object is shown", OneWord,
     [](ScriptRun& r, const ScriptWords& a) {
         SceneObject* o = r.world.Find(a[0]);
         r.Result(o && o->Shown(), "expect shown " + a[0]);
         return kGoOn;
     }},
    {"expect hidden", "NAME", "checks that an object is hidden or missing", OneWord,
     [](ScriptRun& r, const ScriptWords& a) {
         SceneObject* o = r.world.Find(a[0]);
         r.Result(!o || !o->Shown(), "expect hidden " + a[0]);
         return kGoOn;
     }},
    {"expect text", "NAME \"TEXT\"", "checks the first label on or under an object",
     [](const ScriptWords& a) { return Count(a, 2, 2); },
     [](ScriptRun& r, const ScriptWords& a) {
         SceneObject* o = r.world.Find(a[0]);
         const std::string actual = o ? FirstLabelText(*o) : "";
         // Testing o keeps a missing object from passing when the expected text is empty, as
         // actual is empty then too.
         r.Result(o && actual == a[1], "expect text " + a[0] + " \"" + a[1] + "\"" +
                                           (o ? (actual == a[1] ? "" : " (is \"" + actual + "\")") : " (no such object)"));
         return kGoOn;
     }},
    {"dump", "[NAME]", "prints the tree: names, shown state, texts, positions",
     [](const ScriptWords& a) { return Count(a, 0, 1); },
     [](ScriptRun& r, const ScriptWords& a) {
         r.out << r.driver.Dump(a.empty() ? "" : a[0]);
         return kGoOn;
     }},
    {"sounds", "", "prints every clip started since the last `sounds`, with its length", NoWords,
     [](ScriptRun& r, const ScriptWords&) {
         auto* recorder = dynamic_cast<RecordingAudio*>(&r.world.GetPlatform().GetAudio());
         if (!recorder) return kGoOn;
         // Starts where the last call stopped: after 3 clips were printed soundsSeen is 3, so 2
         // further clips print as entries 3 and 4.
         for (size_t i = r.soundsSeen; i < recorder->played.size(); ++i)
             r.out << recorder->played[i].path << ' ' << std::fixed << std::setprecision(2)
                   << recorder->played[i].length << '\n';
         r.out.unsetf(std::ios::fixed);
         r.soundsSeen = recorder->played.size();
         return kGoOn;
     }},
};

ScriptWords Split(const char* name) {
    ScriptWords out;
    std::istringstream in(name);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The command whose name words lead the line (the longest such name), or null.
const ScriptCommand* Match(const ScriptWords& words, size_t& nameWords) {
    const ScriptCommand* best = nullptr;
    nameWords = 0;
    for (const ScriptCommand& c : kCommands) {
        const ScriptWords n = Split(c.name);
        // Skips names longer than the line, which also keeps std::equal within words, and names no
        // longer than the best so far. "expect shown Door" matches with nameWords 2, leaving Door
        // as the argument.
        if (n.size() > words.size() || n.size() <= nameWords) continue;
        if (std::equal(n.begin(), n.end(), words.begin())) {
            best = &c;
            nameWords = n.size();
        }
    }
    return best;
}

std::string Usage(const ScriptCommand& c) {
    return std::string(c.name) + (*c.arguments ? std::string(" ") + c.arguments : "");
}

}  // namespace

// The table is static, so the row pointers kept in each ScriptLine stay valid for the whole
// program.
std::span<const ScriptCommand> ScriptCommands() { return kCommands; }

void ScriptRun::Result(bool pass, const std::string& what) {
    out << (pass ? "PASS " : "FAIL ") << Printable(fileName) << ":" << line << ": " << Printable(what) << '\n';
    if (!pass) ++failures;
}

void ScriptRun::Error(const std::string& message) {
    err << Printable(fileName) << ":" << line << ": " << Printable(message) << '\n';
}

bool ParseScriptLine(const std::string& text, ScriptLine& out, std::string& error) {
    // Cleared first, so a blank line, a comment or a malformed line leaves command null, which the
    // callers test before running.
    out = {};
    ScriptWords w;
    if (!Tokenize(text, w, error)) return false;
    // An empty quoted first word is no danger here: index 0 of an empty std::string reads as the
    // null character.
    if (w.empty() || w[0][0] == '#') return true;
    size_t nameWords = 0;
    const ScriptCommand* c = Match(w, nameWords);
    if (!c) {
        std::string usages;
        // Gathers the rows that share the first word, so "expect foo" answers with the usage of
        // all three expect commands instead of calling the word unknown.
        for (const ScriptCommand& k : kCommands)
            if (Split(k.name)[0] == w[0]) usages += (usages.empty() ? "" : " | ") + Usage(k);
        error = usages.empty() ? "unknown command \"" + w[0] + "\"" : "bad arguments for \"" + w[0] + "\": " + usages;
        return false;
    }
    ScriptWords args(w.begin() + static_cast<std::ptrdiff_t>(nameWords), w.end());
    if (const std::string why = c->check(args); !why.empty()) {
        error = "bad arguments for \"" + std::string(c->name) + "\" (" + why + "): " + Usage(*c);
        return false;
    }
    out.command = c;
    out.args = std::move(args);
    return true;
}

int ScriptRunner::Run(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err) {
    // Read everything first so a malformed line is reported before anything runs.
    struct Line {
        // Kept with the command because blank and comment lines are not stored, so the position in
        // the list is not the line number.
        int number;
        ScriptLine parsed;
    };
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    for (LineRead got; (got = ReadLine(in, text)) != LineRead::End;) {
        ++number;
        ScriptLine parsed;
        std::string error;
        if (got == LineRead::TooLong) {
            err << Printable(fileName) << ":" << number << ": a line longer than " << kMostLineBytes << " bytes\n";
            return 2;
        }
        if (!ParseScriptLine(text, parsed, error)) {
            err << Printable(fileName) << ":" << number << ": " << Printable(error) << '\n';
            return 2;
        }
        if (parsed.command) lines.push_back({number, std::move(parsed)});
    }

    ScriptRun run(world_, driver_, fileName, out, err);
    for (const Line& l : lines) {
        run.line = l.number;
        // A stopping status is returned at once and outranks failures counted earlier.
        if (const int status = l.parsed.command->run(run, l.parsed.args); status >= 0) return status;
    }
    return run.failures > 0 ? 1 : 0;
}

int ScriptRunner::RunStreaming(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err) {
    ScriptRun run(world_, driver_, fileName, out, err);
    bool malformed = false;
    std::string text;
    for (LineRead got; (got = ReadLine(in, text)) != LineRead::End;) {
        // Counted before parsing, so that Error names the line being read, and blank lines count
        // too.
        ++run.line;
        ScriptLine parsed;
        std::string error;
        if (got == LineRead::TooLong) {
            // The remainder has to be dropped, or the next read would take it for a new line and
            // the numbering would drift.
            SkipRestOfLine(in);
            run.Error("a line longer than " + std::to_string(kMostLineBytes) + " bytes");
            malformed = true;
        } else if (!ParseScriptLine(text, parsed, error)) {
            run.Error(error);
            malformed = true;
        } else if (parsed.command) {
            if (const int status = parsed.command->run(run, parsed.args); status >= 0) return status;
        }
        // Flushed after every line that lets the script go on, so a program waiting for the answer
        // before it sends its next command is not left hanging.
        out.flush();
        err.flush();
    }
    // A malformed line outranks failed expects: one of each gives 2, not 1.
    return malformed ? 2 : run.failures > 0 ? 1 : 0;
}

}  // namespace engine
