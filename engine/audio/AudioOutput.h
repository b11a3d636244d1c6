// Sound output: the one audio source that plays overlapping clips, stops them all and reports
// clip lengths, and one looping music track. A clip is a resource path; a clip that cannot be
// found or made has length 0 and plays as silence, so the game always goes on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace engine {

class Resources;

struct AudioClip {
    std::string path;    // resource path, e.g. "Sound/SFX/PassGo"
    float length = 0;    // seconds
    int sampleRate = 22050;
    std::shared_ptr<const std::vector<int16_t>> samples;  // mono; null when not decoded
    // The same sound already in an output's own format (its rate, its channels interleaved),
    // made ahead by the output's finisher so starting it converts nothing; null when not made.
    std::shared_ptr<const std::vector<int16_t>> ready;
    int readyRate = 0, readyChannels = 0;
};

// Makes a clip for a resource path that has no file. Returns false when it does not handle the path.
using ClipProvider = std::function<bool(const std::string& path, AudioClip& out)>;
// The same for clips that depend on the scope (speech in a language), given the scope. It may be
// called on the library's preparing thread, so it touches nothing but its own arguments.
using ScopedClipProvider = std::function<bool(const std::string& scope, const std::string& path, AudioClip& out)>;

// Loads clips by resource path (WAV files under assets, then the providers, then the scoped
// providers) and caches them. An OGG file no provider decodes (no sound device) gives its length
// alone, with no samples.
//
// Scoped clips (speech) can be prepared ahead on a background thread, so a line asked for is
// already made and converted; they are kept per scope within kScopedBudgetBytes, the least
// recently used dropped first. A line asked for before it is prepared is made on the spot.
class ClipLibrary {
public:
    // The board's lines and a chance card's twenty, as 22 kHz mono (about three minutes of
    // speech); an output that keeps converted copies beside them fits fewer. A whole game says
    // some 14 MB of lines: the least recently played are made again when next said.
    static constexpr size_t kScopedBudgetBytes = size_t{8} << 20;

    explicit ClipLibrary(Resources* resources = nullptr) : resources_(resources) {}
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    void SetResources(Resources* r) { resources_ = r; }
    void AddProvider(ClipProvider p) { providers_.push_back(std::move(p)); }
    void AddScopedProvider(ScopedClipProvider p);
    // A clip that stands in for whatever the path would load (tests' fakes of known length).
    void SetOverride(const std::string& path, AudioClip clip);
    // The scope of scoped clips (the current language, for speech): when its text changes, a line
    // is made again in the new scope, and what was prepared is prepared again.
    void SetCacheScope(std::function<std::string()> scope);
    // Runs on each scoped clip once it is made, before anyone plays it (on the preparing thread
    // for prepared ones): the output converts it to its own format there.
    void SetFinisher(std::function<void(AudioClip&)> finish);
    // Makes these clips in the background, in order, replacing what was still waiting. Paths
    // already made, paths with a file and paths no scoped provider handles cost nothing.
    void Prepare(const std::vector<std::string>& paths);
    // Whether Prepare does anything: an output nobody hears (headless, no device) has no start
    // to hide, so it makes lines only when they are played.
    void SetPrepareAhead(bool on) { prepareAhead_ = on; }
    bool PreparesAhead() const { return prepareAhead_; }
    // Makes waiting clips on this thread for about `seconds` (at least one when any waits): a
    // build without threads (the web page) prepares between frames with it.
    void PrepareSome(double seconds);
    // Blocks until every clip asked for has been prepared (benchmarks and tests).
    void WaitUntilPrepared();
    // Whether a scoped clip is made for the current scope (made ahead or already played).
    bool IsMade(const std::string& path);
    // Never throws; a clip that cannot be made is logged once and comes back silent (length 0).
    AudioClip Get(const std::string& path);
    void Clear();
    // Drops a file's clip that nothing will play again soon (a video's soundtrack once its
    // screen is gone); asked for again, it is read again.
    void Forget(const std::string& path);
    // Drops the clips of files that came back without sound (an OGG before an output could
    // decode it), so each is read again when next asked for.
    void ForgetSilentFiles();
    size_t MemoryBytes() const;
    size_t ScopedBytes() const;

private:
    struct Made {
        AudioClip clip;
        uint64_t lastUse = 0;
    };
    using Key = std::pair<std::string, std::string>;  // (scope, path)
    std::string Scope() const { return scope_ ? scope_() : std::string(); }
    // The following run with mutex_ held.
    void FollowScope(const std::string& scope);
    void Trim();
    void Work();
    // Makes the first waiting clip, the lock let go meanwhile.
    void MakeNext(std::unique_lock<std::mutex>& lock);

    Resources* resources_;
    std::vector<ClipProvider> providers_;
    std::function<std::string()> scope_;
    std::map<std::string, AudioClip> overrides_;
    std::map<std::string, AudioClip> files_;  // clips of files and unscoped providers, for the run

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ScopedClipProvider> scoped_;
    std::function<void(AudioClip&)> finish_;
    std::map<Key, Made> made_;
    std::deque<std::string> waiting_;  // paths to prepare in lastScope_
    std::vector<std::string> prepared_;  // the last paths asked for, prepared again in a new scope
    std::string lastScope_;
    Key inFlight_;  // the line the preparing thread is making; an empty path when idle
    uint64_t uses_ = 0;
    uint64_t generation_ = 0;  // bumped by Clear, so a line made before it is not kept
    bool stopping_ = false;
    bool prepareAhead_ = true;
    std::thread worker_;
};

// Reads a 16-bit PCM WAV (mono or stereo, mixed down to mono). False on anything else, and on
// headers out of range: a sample rate outside kMinWavRate..kMaxWavRate (a 200 KB file at 1 Hz
// would last 28 hours and take gigabytes once resampled), a block size that does not match,
// or more than kMaxWavSeconds of sound.
constexpr uint32_t kMinWavRate = 8000, kMaxWavRate = 192000;
constexpr double kMaxWavSeconds = 600;
bool DecodeWav(const std::vector<uint8_t>& bytes, AudioClip& out, std::string* error = nullptr);
// The same checks on a file's header alone (up to its data chunk), for music the mixer streams.
bool CheckWavHeader(const std::string& file, std::string* error = nullptr);

// The platform's sound output (engine/platform/AudioDevice.h), playing clips its library loads.
class AudioOutput : public AudioDevice {
public:
    virtual ~AudioOutput() = default;
    ClipLibrary& Clips() { return clips_; }
    // Plays on a free channel, overlapping whatever plays. Returns the clip's length.
    float Play(const std::string& path, float volume = 1) override;
    // Plays a clip from `fromSeconds` on (a video's soundtrack resumed where it was paused).
    // Returns the length still to play; 0 past the end or when the clip cannot be decoded.
    virtual float PlayFrom(const std::string& path, float fromSeconds, float volume = 1);
    float Length(const std::string& path) { return clips_.Get(path).length; }
    bool muted = false;

protected:
    virtual void PlayClip(const AudioClip& clip, float volume) = 0;
    ClipLibrary clips_;
};

// Headless output: records every clip started, with its length, for tests and scripts. Nobody
// hears it, so it prepares nothing ahead unless asked to (Clips().SetPrepareAhead).
class RecordingAudio : public AudioOutput {
public:
    RecordingAudio() { clips_.SetPrepareAhead(false); }
    struct Played {
        std::string path;
        float length;
    };
    void StopAll() override { ++stopCount; }
    // Recorded as "path@seconds" (to the millisecond), whether or not the clip decodes here.
    float PlayFrom(const std::string& path, float fromSeconds, float volume = 1) override;
    void PlayMusic(const std::string& path, float) override { music = path; }
    void StopMusic() override { music.clear(); }
    // Fake lengths for tests: a path listed here needs no file.
    void SetFakeLength(const std::string& path, float seconds);
    std::vector<Played> played;
    std::string music;
    int stopCount = 0;

protected:
    void PlayClip(const AudioClip& clip, float volume) override;
};

}  // namespace engine
