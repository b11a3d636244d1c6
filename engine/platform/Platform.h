// Everything the game asks of the device, behind small interfaces: clock, random numbers,
// language and screen, preferences, web addresses, quitting, sound output. The headless
// implementations are the defaults; the SDL backend replaces the ones it does better.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

// Local date and time in 100-nanosecond ticks since 0001-01-01 (the game reseeds from it).
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t LocalTicks() const = 0;
};

class SystemClock : public Clock {
public:
    int64_t LocalTicks() const override;
};

// Set by tests and scripts so every reseed is reproducible. Advances with game time when
// advanceWithGameTime is set, like a real clock would.
// The clock holds dates from 0001-01-01 to the last tick of 9999-12-31 and stops there, so a
// clock set at its limit never overflows as game time goes on.
class ManualClock : public Clock {
public:
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    explicit ManualClock(int64_t ticks = 638000000000000000) { Set(ticks); }
    int64_t LocalTicks() const override { return ticks_; }
    void Set(int64_t ticks) { ticks_ = std::clamp(ticks, kMinTicks, kMaxTicks); }
    void AdvanceSeconds(double s) {
        // Whole ticks as before, but checked against the room left: a clock near its limit
        // would otherwise overflow the sum.
        const double step = s * 1e7;
        if (!(step < static_cast<double>(kMaxTicks - ticks_))) ticks_ = kMaxTicks;
        else if (!(step > static_cast<double>(kMinTicks - ticks_))) ticks_ = kMinTicks;
        else ticks_ += static_cast<int64_t>(step);
    }

private:
    int64_t ticks_;
};

// Seedable generator; integer ranges include both ends.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    int Range(int minInclusive, int maxInclusive);
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

// Who the program is, as the game names itself: the program name heading its messages and
// usage, the window title, and the folder name of its data and settings.
struct AppIdentity {
    std::string program = "app";
    std::string title = "App";
};

struct Device {
    std::string language = "en";  // two-letter code of the system's language
    Vec2 screenSize{1334, 750};   // pixels
};

// The two-letter language of a POSIX locale string ("fr_FR.UTF-8" -> "fr"); "en" when unknown.
std::string LanguageFromLocale(const std::string& locale);
// The system's language from LC_ALL / LC_MESSAGES / LANG.
std::string SystemLanguage();

// Key-value preferences kept in a small file (one "key=value" a line). Only a regular file is
// read (a FIFO or device at the path would block); a file that cannot be read is left alone
// and never overwritten. Saving never cuts the old file short: it is replaced only once the new
// one is completely written, and a failure is said once.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file = {});
    // $XDG_CONFIG_HOME/<program>/preferences (or ~/.config/...); empty without a home.
    static std::filesystem::path DefaultFile(const std::string& program);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    void Set(const std::string& key, const std::string& value);
    // False (said once on stderr) when the file could not be written; the old one is kept.
    bool Save() const;

private:
    std::filesystem::path file_;
    bool readOnly_ = false;
    std::map<std::string, std::string> values_;
};

// Opens web addresses. Only https addresses are ever handed on.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false (and opens nothing) for anything but an https address.
    virtual bool Open(const std::string& url) = 0;
    // Whether what was started to open this address still runs.
    virtual bool StillOpening(const std::string& url) { (void)url; return false; }
    static bool IsAllowed(const std::string& url);
};

// Records what it was asked to open (headless, tests).
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    bool StillOpening(const std::string& url) override;
    std::vector<std::string> opened;
    // Addresses whose opener is to be taken as still running.
    std::vector<std::string> stillOpening;
};

// Hands the address to the system's xdg-open (or `program`) without a shell and without waiting
// for it: true once the opener started.
class SystemUrlOpener : public UrlOpener {
public:
    SystemUrlOpener();
    explicit SystemUrlOpener(std::string program) : program_(std::move(program)) {}
    ~SystemUrlOpener() override;
    bool Open(const std::string& url) override;
    bool StillOpening(const std::string& url) override;
    // Openers started and not yet seen to end.
    const std::vector<int>& Children() const { return children_; }

private:
    std::string program_;
    std::vector<int> children_;
    std::vector<std::pair<int, std::string>> opening_;  // each child's address
};

// The audio folder's outputs (engine/audio/AudioOutput.h): the platform holds one through its
// own AudioDevice and names these only to hand it out as what it is.
class AudioOutput;
class RecordingAudio;

class Platform {
public:
    Platform();
    ~Platform();

    Clock& GetClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
    Random& GetRandom() { return random_; }
    Device& GetDevice() { return device_; }
    AppIdentity& App() { return app_; }
    Preferences& GetPreferences() { return *preferences_; }
    void SetPreferences(std::unique_ptr<Preferences> p) { preferences_ = std::move(p); }
    UrlOpener& GetUrlOpener() { return *urlOpener_; }
    void SetUrlOpener(std::unique_ptr<UrlOpener> u) { urlOpener_ = std::move(u); }
    // The sound output given to SetAudio; until then a recording one that nobody hears, as the
    // headless backend and the tests want. A template only so that this layer needs the audio
    // folder's types where a caller uses them (the caller includes engine/audio/AudioOutput.h).
    template <class Output = AudioOutput, class Recording = RecordingAudio>
    Output& GetAudio() {
        if (!audio_) audio_ = std::make_unique<Recording>();
        return static_cast<Output&>(*audio_);
    }
    void SetAudio(std::unique_ptr<AudioDevice> a);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::unique_ptr<Clock> clock_;
    Random random_;
    Device device_;
    AppIdentity app_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<AudioDevice> audio_;
    bool quitRequested_ = false;
};

}  // namespace engine
