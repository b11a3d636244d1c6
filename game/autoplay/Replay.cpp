/*
 * Holds a game as runs of equal frames and turns it into lines of text and back. Touches belong to
 * the frame after them: Write puts them above their frames line, Read gathers them until that line
 * comes and hands them to AddFrame, and Next gives them out with the run's first frame only. Load
 * bounds the file's size before Read parses it.
 */
#include "game/autoplay/Replay.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/LineReader.h"
#include "engine/platform/linux/Files.h"

namespace Autoplay {

namespace {

constexpr const char* kMagic = "grandset-replay 1";

// Nine significant digits bring a float back exactly.
std::string Exact(float v) {
    // The longest finite result, such as -1.17549435e-38, is 15 characters, so 32 bytes hold it
    // with its end mark.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The whole word must be a finite number: 1.5x is refused because stof uses 3 of its 4 characters,
// and 1e99 because stof throws.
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

// A frame with touches starts a run, but later frames without touches join it: a press frame and 9
// quiet ones of its length make one run of 10.
void Replay::AddFrame(float dt, std::vector<engine::Touch> touches) {
    if (touches.empty() && !runs.empty() && runs.back().first.dt == dt) {
        ++runs.back().count;
        return;
    }
    runs.push_back({{dt, std::move(touches)}, 1});
}

uint64_t Replay::FrameCount() const {
    uint64_t n = 0;
    for (const Run& r : runs) n += r.count;
    return n;
}

std::optional<Replay::Frame> Replay::Next(Cursor& at) const {
    // Leaves a run only on the call after its last frame. With a count of 3, within 0 gives the
    // touches, 1 and 2 the bare length, and the fourth call moves to the next run.
    while (at.run < runs.size() && at.within >= runs[at.run].count) {
        ++at.run;
        at.within = 0;
    }
    if (at.run >= runs.size()) return std::nullopt;
    const Run& r = runs[at.run];
    return at.within++ == 0 ? r.first : Frame{r.first.dt, {}};
}

void Replay::Write(std::ostream& out) const {
    out << kMagic << "\nseed " << seed << "\nmode " << mode << "\nlang " << lang << "\nscene " << scene << '\n';
    for (size_t i = 0; i < runs.size();) {
        const Frame& f = runs[i].first;
        for (const engine::Touch& t : f.touches)
            out << engine::TouchKindName(t.kind) << ' ' << Exact(t.at.x) << ' ' << Exact(t.at.y) << '\n';
        uint64_t count = runs[i].count;
        // Neighbouring quiet runs of one length come out as one line, 5 and 7 as 12, just as Read
        // would join them.
        for (++i; i < runs.size() && runs[i].first.touches.empty() && runs[i].first.dt == f.dt; ++i) count += runs[i].count;
        out << "frames " << Exact(f.dt) << ' ' << count << '\n';
    }
    if (!outcome.empty()) out << "outcome " << outcome << '\n';
}

std::optional<Replay> Replay::Read(std::istream& in, const std::string& fileName, std::string& error) {
    Replay r;
    std::string line;
    int n = 1;
    auto fail = [&](const std::string& why) -> std::optional<Replay> {
        error = fileName + ":" + std::to_string(n) + ": " + why;
        return std::nullopt;
    };
    // The magic word is checked in the first bytes, before anything longer is read.
    if (engine::ReadLine(in, line, std::strlen(kMagic)) != engine::LineRead::Line || line != kMagic)
        return fail("not a replay (it must start with \"" + std::string(kMagic) + "\")");
    std::vector<engine::Touch> touches;
    uint64_t frames = 0;
    double seconds = 0;
    while (true) {
        const engine::LineRead got = engine::ReadLine(in, line);
        if (got == engine::LineRead::End) break;
        // Counted before the line is judged, so fail names the line at fault.
        ++n;
        if (got == engine::LineRead::TooLong) return fail("a line longer than " + std::to_string(engine::kMostLineBytes) + " bytes");
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "seed") {
            // Read wider than the seed, so 4294967296 is refused instead of wrapping to 0.
            long long s = -1;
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
            long long count = 0;
            if (!ReadFloat(words, dt) || dt <= 0 || dt > 60 || !(words >> count) || count < 1)
                return fail("frames takes a length in seconds (above 0, at most 60) and a count");
            // The sum cannot wrap, as the earlier total is at most 500,000. At 60 s a frame the
            // time limit of 14,400 s allows 240 frames; at 1/60 s the frame limit comes first.
            frames += static_cast<uint64_t>(count);
            seconds += static_cast<double>(dt) * static_cast<double>(count);
            if (static_cast<uint64_t>(count) > kMostFrames || frames > kMostFrames || seconds > kMostSeconds)
                return fail("more frames than a game holds (at most " + std::to_string(kMostFrames) + " frames and " +
                            std::to_string(static_cast<int>(kMostSeconds / 3600)) + " hours of game time)");
            r.AddFrame(dt, std::move(touches));
            // AddFrame put one frame into the last run, new or joined, so the other count - 1 are
            // added there without a loop.
            r.runs.back().count += static_cast<uint64_t>(count - 1);
            // A moved-from vector's content is not specified; clearing it keeps old touches out of
            // the next frames line.
            touches.clear();
        } else if (key == "outcome") {
            std::getline(words >> std::ws, r.outcome);
        } else {
            return fail("unknown line \"" + key + "\"");
        }
    }
    // The other settings have defaults; the scene does not.
    if (r.scene.empty()) return fail("no scene line");
    if (!touches.empty()) return fail("touches after the last frames line");
    return r;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (!engine::os::ReadRegularFile(file, kMostFileBytes, text, why)) {
        error = "cannot open replay " + file.string() + (why.empty() ? "" : " (" + why + ")");
        return std::nullopt;
    }
    std::istringstream in(text);
    return Read(in, file.string(), error);
}

}  // namespace Autoplay
