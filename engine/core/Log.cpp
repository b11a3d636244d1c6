/*
 * Keeps diagnostic messages in one mutex-guarded state, created on first use, and prints some of
 * them to stderr. Info and Warn store their text in a bounded history before printing, while
 * WarnOnce filters repeats and hands new text to Warn. Recent exposes the history as C strings.
 * The program name lies outside the mutex, so it must be set before other threads log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine::log {

namespace {
struct State {
    std::mutex mutex;  // the voice worker may warn from its thread
    bool enabled = true;
    bool verbose = false;
    std::set<std::string> warned;
    std::deque<std::string> recent;
    std::vector<const char*> view;
};
State& S() {
    static State s;
    return s;
}
std::string& Name() {
    static std::string name = "app";
    return name;
}
// The caller must hold the mutex. A 257th line pushes out the oldest.
void Keep(State& s, std::string line) {
    s.recent.push_back(std::move(line));
    if (s.recent.size() > 256) s.recent.pop_front();
}
}  // namespace

// Set once at start-up, before any other thread runs.
void SetProgramName(std::string_view name) { Name() = std::string(name); }
const char* ProgramName() { return Name().c_str(); }

void SetEnabled(bool enabled) { std::lock_guard l(S().mutex); S().enabled = enabled; }
bool Enabled() { std::lock_guard l(S().mutex); return S().enabled; }
void SetVerbose(bool verbose) { std::lock_guard l(S().mutex); S().verbose = verbose; }

void Info(std::string_view message) {
    State& s = S();
    std::lock_guard l(s.mutex);
    Keep(s, std::string(message));
    if (s.enabled && s.verbose) std::fprintf(stderr, "%s: %.*s\n", ProgramName(), static_cast<int>(message.size()), message.data());
}

void Warn(std::string_view message) {
    State& s = S();
    std::lock_guard l(s.mutex);
    Keep(s, std::string(message));
    std::fprintf(stderr, "%s: %.*s\n", ProgramName(), static_cast<int>(message.size()), message.data());
}

// The inner block releases the mutex before Warn locks it again; std::mutex is not recursive, so
// holding it across the call would deadlock.
void WarnOnce(std::string_view message) {
    {
        State& s = S();
        std::lock_guard l(s.mutex);
        if (!s.warned.insert(std::string(message)).second) return;
    }
    Warn(message);
}

// The array lasts until the next call, and a line's pointer until Keep drops that line or
// ClearRecent runs.
const char* const* Recent(int& count) {
    State& s = S();
    std::lock_guard l(s.mutex);
    s.view.clear();
    for (auto& r : s.recent) s.view.push_back(r.c_str());
    count = static_cast<int>(s.view.size());
    return s.view.data();
}

void ClearRecent() {
    State& s = S();
    std::lock_guard l(s.mutex);
    s.recent.clear();
    // Lets WarnOnce report an earlier message again.
    s.warned.clear();
}

}  // namespace engine::log
