// Sound output: the one audio source that plays overlapping clips, stops them all and reports
// clip lengths, and one looping music track. A clip is a resource path; a clip that cannot be
// found or made has length 0 and plays as silence, so the game always goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Resources;

struct AudioClip {
    std::string path;    // resource path, e.g. "Sound/SFX/PassGo"
    float length = 0;    // seconds
    int sampleRate = 22050;
    std::shared_ptr<const std::vector<int16_t>> samples;  // mono; null when not decoded
};

// Makes a clip for a resource path that has no file (speech synthesis). Returns false when it
// does not handle the path.
using ClipProvider = std::function<bool(const std::string& path, AudioClip& out)>;

// Loads clips by resource path (WAV files under assets, then the providers) and caches them. An
// OGG file no provider decodes (no sound device) gives its length alone, with no samples.
class ClipLibrary {
public:
    explicit ClipLibrary(Resources* resources = nullptr) : resources_(resources) {}
    void SetResources(Resources* r) { resources_ = r; }
    void AddProvider(ClipProvider p) { providers_.push_back(std::move(p)); }
    // A clip that stands in for whatever the path would load (tests' fakes of known length).
    void SetOverride(const std::string& path, AudioClip clip);
    // Clips are cached per scope (the current language, for speech): when the scope's text
    // changes, a path is loaded or made again instead of replaying the clip of the old scope.
    void SetCacheScope(std::function<std::string()> scope) { scope_ = std::move(scope); }
    // Never throws; a clip that cannot be made is logged once and comes back silent (length 0).
    const AudioClip& Get(const std::string& path);
    void Clear() {
        cache_.clear();
        overrides_.clear();
    }
    size_t MemoryBytes() const;

private:
    Resources* resources_;
    std::vector<ClipProvider> providers_;
    std::function<std::string()> scope_;
    std::map<std::string, AudioClip> overrides_;
    std::map<std::pair<std::string, std::string>, AudioClip> cache_;  // (scope, path)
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

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    ClipLibrary& Clips() { return clips_; }
    // Plays on a free channel, overlapping whatever plays. Returns the clip's length.
    virtual float Play(const std::string& path, float volume = 1);
    // Plays a clip from `fromSeconds` on (a video's soundtrack resumed where it was paused).
    // Returns the length still to play; 0 past the end or when the clip cannot be decoded.
    virtual float PlayFrom(const std::string& path, float fromSeconds, float volume = 1);
    virtual void StopAll() = 0;
    virtual void PlayMusic(const std::string& path, float volume = 1) = 0;
    virtual void StopMusic() = 0;
    float Length(const std::string& path) { return clips_.Get(path).length; }
    bool muted = false;

protected:
    virtual void PlayClip(const AudioClip& clip, float volume) = 0;
    ClipLibrary clips_;
};

// Headless output: records every clip started, with its length, for tests and scripts.
class RecordingAudio : public AudioOutput {
public:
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
