/*
 * Turns a recorded game into lines of text and back. Touch lines come ahead of the frames line
 * they belong to, which gives them to its first frame and repeats the frame length for the rest.
 * Write and Read share this order and the key words, so they must change together. Read stops at
 * the first bad line and puts file, line number and reason in error.
 */
#include "game/autoplay/Replay.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace Autoplay {

namespace {

constexpr const char* kMagic = "grandset-replay 1";
// Counted over all frames lines together, as Read makes one Frame entry for each frame.
constexpr long kMostFrames = 100000000;

// Nine significant digits bring a float back exactly.
std::string Exact(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Takes the whole word or nothing: stof alone would read "1.5x" as 1.5 and also accept "nan" and
// "inf".
bool ReadFloat(std::istringstream& in, float& out) {
    std::string w;
    if (!(in >> w)) return false;
    try {
        size_t used = 0;
        out = std::stof(w, &used);
        return used == w.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

void Replay::Write(std::ostream& out) const {
    out << kMagic << "\nseed " << seed << "\nmode " << mode << "\nlang " << lang << "\nscene " << scene << '\n';
    std::vector<engine::Touch> none;
    for (size_t i = 0; i < frames.size();) {
        const Frame& f = frames[i];
        for (const engine::Touch& t : f.touches)
            out << engine::TouchKindName(t.kind) << ' ' << Exact(t.at.x) << ' ' << Exact(t.at.y) << '\n';
        // Only frames without touches of their own can join a run. A press in a frame of 0.5 s,
        // two quiet frames of 0.5 and one of 0.25 give the press line, "frames 0.5 3" and "frames
        // 0.25 1".
        size_t run = 1;
        while (i + run < frames.size() && frames[i + run].touches.empty() && frames[i + run].dt == f.dt) ++run;
        out << "frames " << Exact(f.dt) << ' ' << run << '\n';
        i += run;
    }
    if (!outcome.empty()) out << "outcome " << outcome << '\n';
}

std::optional<Replay> Replay::Read(std::istream& in, const std::string& fileName, std::string& error) {
    Replay r;
    std::string line;
    int n = 0;
    // n is captured by reference, so the message names the line reached when fail is called.
    auto fail = [&](const std::string& why) -> std::optional<Replay> {
        error = fileName + ":" + std::to_string(n) + ": " + why;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kMagic) return ++n, fail("not a replay (it must start with \"" + std::string(kMagic) + "\")");
    ++n;
    std::vector<engine::Touch> touches;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "seed") {
            long long s = -1;
            // Read as a wider signed number, so that a negative or too large seed is refused
            // rather than wrapped.
            if (!(words >> s) || s < 0 || s > 4294967295LL) return fail("seed takes a whole number");
            r.seed = static_cast<uint32_t>(s);
        } else if (key == "mode") {
            if (!(words >> r.mode) || (r.mode != "autoplay" && r.mode != "monkey")) return fail("mode is autoplay or monkey");
        } else if (key == "lang") {
            if (!(words >> r.lang)) return fail("lang takes a language code");
        } else if (key == "scene") {
            if (!(words >> r.scene)) return fail("scene takes a scene name");
        } else if (key == "press" || key == "move" || key == "release") {
            engine::Touch t{key == "press" ? engine::Touch::Kind::Press
                            : key == "move" ? engine::Touch::Kind::Move : engine::Touch::Kind::Release, {}};
            if (!ReadFloat(words, t.at.x) || !ReadFloat(words, t.at.y)) return fail(key + " takes two numbers");
            touches.push_back(t);
        } else if (key == "frames") {
            float dt = 0;
            long count = 0;
            if (!ReadFloat(words, dt) || dt <= 0 || dt > 60 || !(words >> count) || count < 1 ||
                static_cast<long>(r.frames.size()) + count > kMostFrames)
                return fail("frames takes a length in seconds (above 0, at most 60) and a count");
            r.frames.push_back({dt, std::move(touches)});
            // A moved-from vector has no promised content; clearing it makes the next frames line
            // start without touches.
            touches.clear();
            for (long i = 1; i < count; ++i) r.frames.push_back({dt, {}});
        } else if (key == "outcome") {
            // Takes the rest of the line, as an outcome may hold several words; mode, lang and
            // scene are one word each.
            std::getline(words >> std::ws, r.outcome);
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    // Seed, mode and lang may be left out and then keep what a new Replay holds; the scene may
    // not.
    if (r.scene.empty()) return fail("no scene line");
    if (!touches.empty()) return fail("touches after the last frames line");
    return r;
}

}  // namespace Autoplay
