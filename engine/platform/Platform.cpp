#include "engine/platform/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/linux/Files.h"
#include "engine/platform/linux/Process.h"

namespace engine {

int64_t SystemClock::LocalTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, so the ticks are local time as the game expects.
    const int64_t offset = local.tm_gmtoff;
    const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    constexpr int64_t kEpochTicks = 621355968000000000;  // 0001-01-01 to 1970-01-01
    return kEpochTicks + unixTicks + offset * 10000000;
}

// The generator's 32-bit words are the same on every build; the standard library's distributions
// are not (libc++ maps them to ranges otherwise than libstdc++), so the mapping is the engine's own
// and a seed plays the same game everywhere. It draws what GCC's libstdc++ draws, so the games
// the desktop build has always played stay as they were.
int Random::Range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    const uint64_t word = engine_();
    if (span > 0xFFFFFFFFull) return static_cast<int>(lo + static_cast<int64_t>(word));
    // Lemire's multiply-and-shift, with the few words that would favour some values drawn again.
    uint64_t product = word * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(engine_()) * span;
    }
    return static_cast<int>(lo + static_cast<int64_t>(product >> 32));
}

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    // One word over 2^32, rounded to a float and kept below 1, then scaled.
    float unit = static_cast<float>(engine_()) / 4294967296.0f;
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    return unit * (hi - lo) + lo;
}

std::string LanguageFromLocale(const std::string& locale) {
    if (locale.size() < 2 || locale == "C" || locale == "POSIX") return "en";
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() >= 2 && code.size() <= 3 ? code : "en";
}

std::string SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return "en";
}

namespace {

constexpr size_t kMaxPreferencesBytes = size_t{1} << 20;  // a few keys; anything bigger is not ours

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::string text, why;
    if (!os::ReadRegularFile(file_, kMaxPreferencesBytes, text, why)) {
        if (!why.empty()) {
            log::Warn("preferences: cannot read " + file_.string() + " (" + why + "); starting without them and not saving");
            readOnly_ = true;
        }
        return;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || line.empty() || line[0] == '#') continue;
        values_[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

std::filesystem::path Preferences::DefaultFile(const std::string& program) {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".config";
    else return {};
    return base / program / "preferences";
}

std::string Preferences::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::Set(const std::string& key, const std::string& value) {
    // Keys and values are one line each; anything else would corrupt the file.
    auto clean = [](std::string s) {
        for (char& c : s)
            if (c == '\n' || c == '\r') c = ' ';
        return s;
    };
    std::string k = clean(key);
    for (char& c : k)
        if (c == '=') c = '_';
    values_[k] = clean(value);
    Save();
}

bool Preferences::Save() const {
    if (file_.empty() || readOnly_) return false;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string text;
    for (auto& [k, v] : values_) text += k + '=' + v + '\n';
    // Written whole to a temporary file and renamed over the old one only once every byte is
    // on the disk: a full disk or a failing write keeps the old file as it was.
    const std::string tmp = file_.string() + ".tmp";
    std::string failed;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failed = std::strerror(errno);
    } else {
        if (!os::WriteAll(fd, text.data(), text.size()) || ::fsync(fd) != 0) failed = std::strerror(errno);
        if (::close(fd) != 0 && failed.empty()) failed = std::strerror(errno);
        if (failed.empty() && ::rename(tmp.c_str(), file_.c_str()) != 0) failed = std::strerror(errno);
        if (!failed.empty()) ::unlink(tmp.c_str());
    }
#ifdef __EMSCRIPTEN__
    // The page keeps the preferences folder in the browser's storage, copied there on this call.
    if (failed.empty()) EM_ASM({ if (Module.onPreferencesSaved) Module.onPreferencesSaved(); });
#endif
    if (!failed.empty()) {
        log::WarnOnce("preferences: cannot save " + file_.string() + " (" + failed + "); the old file is kept");
        return false;
    }
    return true;
}

bool UrlOpener::IsAllowed(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) return false;
    opened.push_back(url);
    return true;
}

bool RecordingUrlOpener::StillOpening(const std::string& url) {
    return std::find(stillOpening.begin(), stillOpening.end(), url) != stillOpening.end();
}

// xdg-open from the system's own folders: a folder early on PATH cannot stand in for it.
SystemUrlOpener::SystemUrlOpener() : program_(os::SystemProgram("xdg-open")) {}

bool SystemUrlOpener::Open(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // In a page the address opens in a new tab that cannot reach back into the game's page.
    if (!IsAllowed(url)) return false;
    // With noopener the browser hands back no window, so there is nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
#endif
    // Never wait for the opener: it may take seconds to hand over to a browser, and the frame loop
    // must go on. Children that have ended are reaped at the next open and when the opener goes.
    os::ReapEnded(children_);
    if (!IsAllowed(url)) return false;
    if (program_.empty()) {
        log::WarnOnce("links: xdg-open is not installed (Debian package xdg-utils); no address can be opened");
        return false;
    }
    const int pid = os::Spawn({program_, url});
    if (pid < 0) return false;
    children_.push_back(pid);
    opening_.emplace_back(pid, url);
    return true;
}

bool SystemUrlOpener::StillOpening(const std::string& url) {
    os::ReapEnded(children_);
    std::erase_if(opening_, [&](const auto& o) { return std::find(children_.begin(), children_.end(), o.first) == children_.end(); });
    return std::any_of(opening_.begin(), opening_.end(), [&](const auto& o) { return o.second == url; });
}

SystemUrlOpener::~SystemUrlOpener() { os::ReapEnded(children_); }

Platform::Platform()
    : clock_(std::make_unique<ManualClock>()),
      preferences_(std::make_unique<Preferences>()),
      urlOpener_(std::make_unique<RecordingUrlOpener>()) {}

Platform::~Platform() = default;

void Platform::SetAudio(std::unique_ptr<AudioDevice> a) { audio_ = std::move(a); }

}  // namespace engine
