#include "engine/backend/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"

namespace engine {

void HeadlessDriver::Wait(float seconds) {
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    auto* clock = dynamic_cast<ManualClock*>(&world_.GetPlatform().GetClock());
    for (int i = 0; i < frames; ++i) {
        world_.Frame(kFrameSeconds);
        if (clock) clock->AdvanceSeconds(kFrameSeconds);
    }
}

SceneObject* HeadlessDriver::FindClickable(const std::string& name) const {
    SceneObject* found = nullptr;
    for (SceneObject* r : world_.Roots()) {
        r->Walk([&](SceneObject& o) {
            if (o.Name() == name && FindHandlerObject<ClickHandler>(&o)) found = &o;
            return found == nullptr;
        }, true);
        if (found) break;
    }
    return found;
}

bool HeadlessDriver::ClickAt(Vec2 p) {
    world_.Pointer().Press(p);
    Frame();
    world_.Pointer().Release(p);
    Frame();
    return true;
}

bool HeadlessDriver::Click(const std::string& name) {
    SceneObject* o = FindClickable(name);
    if (!o) return false;
    return ClickAt(o->ScreenCenter());
}

bool HeadlessDriver::DragFromTo(Vec2 from, Vec2 to, float seconds) {
    PointerInput& p = world_.Pointer();
    p.Press(from);
    Frame();
    const int steps = std::max(2, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        p.Move(from + (to - from) * t);
        Frame();
    }
    p.Release(to);
    Frame();
    return true;
}

bool HeadlessDriver::Drag(const std::string& name, Vec2 delta, float seconds) {
    SceneObject* o = world_.Find(name, true);
    if (!o) return false;
    const Vec2 from = o->ScreenCenter();
    return DragFromTo(from, from + delta, seconds);
}

bool HeadlessDriver::DragTo(const std::string& name, const std::string& target, float seconds) {
    SceneObject* o = world_.Find(name, true);
    SceneObject* t = world_.Find(target, true);
    if (!o || !t) return false;
    return DragFromTo(o->ScreenCenter(), t->ScreenCenter(), seconds);
}

namespace {
void DumpLine(const SceneObject& o, size_t depth, std::ostream& out) {
    out << std::string(depth * 2, ' ') << o.Name() << (o.Shown() ? " [shown]" : " [hidden]");
    if (o.IsUi()) {
        const Vec3 p = o.AnchoredPosition();
        out << " pos=(" << p.x << ", " << p.y << ")";
        // Where it lands on the screen, in pixels from the bottom left: what a bug report needs.
        Vec3 c[4];
        o.WorldCorners(c);
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        out << " screen=(" << std::lround(x0) << ", " << std::lround(y0) << ", " << std::lround(x1 - x0) << "x"
            << std::lround(y1 - y0) << ")";
    }
    if (auto* l = o.GetComponent<Label>()) out << " text=\"" << l->text << "\"";
    if (auto* i = o.GetComponent<Image>(); i && !i->sprite.empty()) out << " sprite=" << i->sprite;
    out << '\n';
}

// Depth-first without recursion, so a tree built as deep as code likes still dumps.
void DumpNode(const SceneObject& root, std::ostream& out) {
    std::vector<std::pair<const SceneObject*, size_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        const auto [o, depth] = stack.back();
        stack.pop_back();
        DumpLine(*o, depth, out);
        const auto& kids = o->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(it->get(), depth + 1);
    }
}
}  // namespace

std::string HeadlessDriver::Dump(const std::string& name) const {
    std::ostringstream out;
    if (!name.empty()) {
        if (SceneObject* o = world_.Find(name)) DumpNode(*o, out);
        else out << name << " (no such object)\n";
        return out.str();
    }
    for (SceneObject* r : world_.Roots()) DumpNode(*r, out);
    return out.str();
}

namespace {

// Splits a line into words; a double-quoted word may hold spaces and \" escapes.
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        std::string w;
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
        words.push_back(w);
    }
    return true;
}

bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

std::string FirstLabelText(SceneObject& o) {
    if (auto* l = o.FindComponent<Label>()) return l->text;
    return {};
}

}  // namespace

int ScriptRunner::Run(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err) {
    // Read everything first so a malformed line is reported before anything runs.
    struct Command { int line; std::vector<std::string> words; };
    std::vector<Command> commands;
    std::string line;
    int lineNo = 0;
    auto malformed = [&](int n, const std::string& why) {
        err << fileName << ":" << n << ": " << why << '\n';
        return 2;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w;
        std::string error;
        if (!Tokenize(line, w, error)) return malformed(lineNo, error);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& c = w[0];
        float f = 0;
        auto need = [&](size_t lo, size_t hi) { return w.size() >= lo && w.size() <= hi; };
        bool ok = true;
        std::string why;
        if (c == "scene" || c == "lang" || c == "click") ok = need(2, 2);
        else if (c == "clock") {
            ok = need(2, 2);
            if (ok) try { size_t used = 0; (void)std::stoll(w[1], &used); ok = used == w[1].size(); } catch (...) { ok = false; }
        } else if (c == "wait") ok = need(2, 2) && ParseFloat(w[1], f) && f >= 0;
        else if (c == "drag") ok = need(4, 5) && ParseFloat(w[2], f) && ParseFloat(w[3], f) && (w.size() == 4 || (ParseFloat(w[4], f) && f > 0));
        else if (c == "dragto") ok = need(3, 4) && (w.size() == 3 || (ParseFloat(w[3], f) && f > 0));
        else if (c == "expect") {
            ok = w.size() >= 3 && ((w[1] == "shown" || w[1] == "hidden") ? need(3, 3) : w[1] == "text" ? need(4, 4) : false);
        } else if (c == "dump") ok = need(1, 2);
        else if (c == "sounds") ok = need(1, 1);
        else { ok = false; why = "unknown command \"" + c + "\""; }
        if (!ok) return malformed(lineNo, why.empty() ? "bad arguments for \"" + c + "\"" : why);
        commands.push_back({lineNo, std::move(w)});
    }

    int failures = 0;
    size_t soundsSeen = 0;
    auto* recorder = dynamic_cast<RecordingAudio*>(&world_.GetPlatform().GetAudio());
    for (const Command& cmd : commands) {
        const auto& w = cmd.words;
        const std::string& c = w[0];
        auto result = [&](bool pass, const std::string& what) {
            out << (pass ? "PASS " : "FAIL ") << fileName << ":" << cmd.line << ": " << what << '\n';
            if (!pass) ++failures;
        };
        if (c == "scene") {
            try {
                world_.LoadScene(w[1]);
            } catch (const AssetError& e) {
                err << fileName << ":" << cmd.line << ": " << e.what() << '\n';
                return 2;
            }
            driver_.Frame();
        } else if (c == "lang") {
            world_.GetPlatform().GetDevice().language = w[1];
        } else if (c == "clock") {
            auto* clock = dynamic_cast<ManualClock*>(&world_.GetPlatform().GetClock());
            if (clock) clock->Set(std::stoll(w[1]));
            else err << fileName << ":" << cmd.line << ": the clock is the system's and cannot be set\n";
        } else if (c == "wait") {
            driver_.Wait(std::stof(w[1]));
        } else if (c == "click") {
            if (!driver_.Click(w[1])) result(false, "click " + w[1] + ": no shown object of that name takes clicks");
        } else if (c == "drag") {
            const float secs = w.size() == 5 ? std::stof(w[4]) : 0.25f;
            if (!driver_.Drag(w[1], {std::stof(w[2]), std::stof(w[3])}, secs))
                result(false, "drag " + w[1] + ": no shown object of that name");
        } else if (c == "dragto") {
            const float secs = w.size() == 4 ? std::stof(w[3]) : 0.25f;
            if (!driver_.DragTo(w[1], w[2], secs)) result(false, "dragto " + w[1] + " " + w[2] + ": both must be shown");
        } else if (c == "expect") {
            SceneObject* o = world_.Find(w[2]);
            if (w[1] == "shown") result(o && o->Shown(), "expect shown " + w[2]);
            else if (w[1] == "hidden") result(!o || !o->Shown(), "expect hidden " + w[2]);
            else {
                const std::string actual = o ? FirstLabelText(*o) : "";
                result(o && actual == w[3], "expect text " + w[2] + " \"" + w[3] + "\"" +
                                                (o ? (actual == w[3] ? "" : " (is \"" + actual + "\")") : " (no such object)"));
            }
        } else if (c == "dump") {
            out << driver_.Dump(w.size() == 2 ? w[1] : "");
        } else if (c == "sounds") {
            if (recorder) {
                for (size_t i = soundsSeen; i < recorder->played.size(); ++i)
                    out << recorder->played[i].path << ' ' << std::fixed << std::setprecision(2)
                        << recorder->played[i].length << '\n';
                out.unsetf(std::ios::fixed);
                soundsSeen = recorder->played.size();
            }
        }
    }
    return failures > 0 ? 1 : 0;
}

}  // namespace engine
