/*
 * Reads WAV data into mono 16-bit clips, finds or makes the clip for a path, and passes it to an
 * output for playing. AudioOutput asks ClipLibrary::Get for a clip and gives it to PlayClip;
 * RecordingAudio only notes what would have been played. Prepare queues paths ahead of need, and
 * MakeNext works them off, run by the worker thread or by PrepareSome, leaving the results in
 * made_ under scope and path. mutex_ guards the queue, made_, the key in flight and the scoped
 * providers. overrides_ and files_ are used without it, so the calls that touch them must stay on
 * one thread.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/audio/OggLength.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Little-endian whatever the host's byte order: 44 AC 00 00 gives 44100. The top byte is cast
// before the shift because 0x80 or more shifted by 24 does not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

namespace {

// Filled in as ParseWav goes, so it is complete only when that returns nullptr. dataStart counts
// from the start of the file.
struct WavFormat {
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataStart = 0, dataBytes = 0;
};

// Walks the chunks up to the data chunk. `fileSize` is the whole file's (b may hold only its
// start); every declared size is checked against it.
const char* ParseWav(const uint8_t* b, size_t have, size_t fileSize, WavFormat& f) {
    if (have < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return "not a RIFF WAVE file";
    size_t pos = 12;
    bool sawFormat = false;
    while (pos + 8 <= have) {
        const uint32_t size = U32(b + pos + 4);
        const size_t body = pos + 8;
        // The subtraction cannot wrap: the loop condition keeps body within `have`, which is at
        // most fileSize. Adding size to body instead could overflow where size_t has 32 bits.
        if (size > fileSize - body) return "a chunk runs past the end of the file";
        if (std::memcmp(b + pos, "fmt ", 4) == 0) {
            if (size < 16) return "fmt chunk too short";
            // A chunk can fit the file and still lie beyond the bytes loaded by CheckWavHeader.
            // The data chunk needs no such test, as only its place and size are taken here.
            if (body + 16 > have) return "the fmt chunk is not where the header ends";
            if (U16(b + body) != 1) return "only PCM WAV is supported";
            f.channels = U16(b + body + 2);
            f.rate = U32(b + body + 4);
            const uint32_t byteRate = U32(b + body + 8);
            const uint16_t blockAlign = U16(b + body + 12);
            f.bits = U16(b + body + 14);
            if (f.bits != 16 || f.channels < 1 || f.channels > 2) return "only 16-bit mono or stereo PCM is supported";
            if (f.rate < kMinWavRate || f.rate > kMaxWavRate) return "the sample rate must be 8000 to 192000 Hz";
            // For 16-bit stereo at 44100 Hz the block is 4 bytes and the byte rate 176400.
            // DecodeWav steps through the data by the channel count alone, so a header that
            // disagrees is refused.
            if (blockAlign != 2 * f.channels || byteRate != f.rate * blockAlign)
                return "the block size or byte rate does not match the channels and sample rate";
            sawFormat = true;
        } else if (std::memcmp(b + pos, "data", 4) == 0) {
            if (!sawFormat) return "the data chunk comes before the fmt chunk";
            f.dataStart = body;
            f.dataBytes = size;
            // Two bytes a sample: stereo at 48000 Hz uses 192000 bytes a second. Channels and rate
            // are known to be non-zero here because the fmt chunk has passed its checks.
            const double seconds = static_cast<double>(size) / (2.0 * f.channels * f.rate);
            if (seconds > kMaxWavSeconds) return "longer than 10 minutes";
            return nullptr;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out. A 5-byte chunk at
        // 12 has its body at 20, and the next chunk starts at 26.
        pos = body + size + (size & 1);
    }
    return "no data chunk";
}

}  // namespace

// On failure `out` is left untouched, so Get can hand the same clip on to its providers.
bool DecodeWav(const std::vector<uint8_t>& b, AudioClip& out, std::string* error) {
    WavFormat f;
    if (const char* why = ParseWav(b.data(), b.size(), b.size(), f)) {
        if (error) *error = why;
        return false;
    }
    const int channels = f.channels;
    // Rounds down, so an unfinished last frame is dropped: 10 bytes of stereo make 2 frames.
    const size_t frames = f.dataBytes / (2u * static_cast<size_t>(channels));
    auto pcm = std::make_shared<std::vector<int16_t>>(frames);
    const uint8_t* data = b.data() + f.dataStart;
    int16_t* outSamples = pcm->data();
    // Plain pointer loops: the game decodes every effect and the music at start-up.
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i) outSamples[i] = static_cast<int16_t>(U16(data + 2 * i));
    } else {
        // Stereo is mixed to mono by averaging left and right. The sum is an int, so two samples
        // of 32767 add up to 65534 and halve to 32767 without overflow.
        for (size_t i = 0; i < frames; ++i)
            outSamples[i] = static_cast<int16_t>((static_cast<int16_t>(U16(data + 4 * i)) +
                                                  static_cast<int16_t>(U16(data + 4 * i + 2))) / 2);
    }
    out.sampleRate = static_cast<int>(f.rate);
    out.length = static_cast<float>(frames) / static_cast<float>(f.rate);
    out.samples = std::move(pcm);
    return true;
}

// Judges the file from its first 64 KiB without loading the samples. The fmt chunk and the header
// of the data chunk must lie within that part, while chunk sizes are checked against the real file
// size.
bool CheckWavHeader(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot be opened";
        return false;
    }
    const size_t fileSize = static_cast<size_t>(in.tellg());
    std::vector<uint8_t> head(std::min<size_t>(fileSize, 64 * 1024));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    WavFormat f;
    const char* why = in ? ParseWav(head.data(), head.size(), fileSize, f) : "cannot be read";
    if (why && error) *error = why;
    return !why;
}

namespace {

size_t BytesOf(const AudioClip& c) {
    return ((c.samples ? c.samples->size() : 0) + (c.ready ? c.ready->size() : 0)) * sizeof(int16_t);
}

// New requests first (the screen about to open), then what was still waiting; at most this many.
constexpr size_t kMaxWaiting = 128;

}  // namespace

// The flag is set under the lock so that the worker cannot miss it between testing its condition
// and going to sleep. A clip already being made is finished before join returns.
ClipLibrary::~ClipLibrary() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipLibrary::AddScopedProvider(ScopedClipProvider p) {
    std::lock_guard lock(mutex_);
    scoped_.push_back(std::move(p));
}

void ClipLibrary::SetCacheScope(std::function<std::string()> scope) {
    std::lock_guard lock(mutex_);
    scope_ = std::move(scope);
}

void ClipLibrary::SetFinisher(std::function<void(AudioClip&)> finish) {
    std::lock_guard lock(mutex_);
    finish_ = std::move(finish);
}

// The caller holds mutex_. Clips of the old scope stay in made_ under their own key, so switching
// back can find them again.
void ClipLibrary::FollowScope(const std::string& scope) {
    if (scope == lastScope_) return;
    lastScope_ = scope;
    // The lines wanted for the screen are wanted in the new language too.
    waiting_.assign(prepared_.begin(), prepared_.end());
    changed_.notify_all();
}

// New paths go ahead of those still waiting, without duplicates. With a, b, c waiting, Prepare({c,
// d}) leaves c, d, a, b. Paths that Get would answer from overrides_ or files_ are left out, as
// are empty ones.
void ClipLibrary::Prepare(const std::vector<std::string>& paths) {
    const std::string scope = Scope();
    std::lock_guard lock(mutex_);
    FollowScope(scope);
    if (!prepareAhead_ || scoped_.empty() || stopping_) return;
    std::deque<std::string> next;
    auto add = [&](const std::string& path) {
        if (path.empty() || overrides_.count(path) || files_.count(path) || next.size() >= kMaxWaiting) return;
        if (std::find(next.begin(), next.end(), path) == next.end()) next.push_back(path);
    };
    for (const auto& path : paths) add(path);
    // Taken before the older paths are added, so a change of scope asks again only for the lines
    // of this latest call.
    prepared_.assign(next.begin(), next.end());
    for (const auto& path : waiting_) add(path);
    waiting_ = std::move(next);
#ifndef __EMSCRIPTEN__
    // The thread starts with the first call that gets this far, so a library that never prepares
    // anything has none.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
#endif
    changed_.notify_all();
}

// The time is checked after each entry, so even a budget of 0 handles one, and the last clip may
// overrun the budget by as long as it takes to make.
void ClipLibrary::PrepareSome(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_ && !waiting_.empty()) {
        MakeNext(lock);
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    }
}

void ClipLibrary::WaitUntilPrepared() {
#ifdef __EMSCRIPTEN__
    PrepareSome(1e9);  // no preparing thread to wait for: the lines are made here
#endif
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because MakeNext takes a path off the queue before it starts
    // making it.
    changed_.wait(lock, [&] { return stopping_ || (waiting_.empty() && inFlight_.second.empty()); });
}

bool ClipLibrary::IsMade(const std::string& path) {
    const std::string scope = Scope();
    std::lock_guard lock(mutex_);
    return made_.count({scope, path}) > 0;
}

void ClipLibrary::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        MakeNext(lock);
    }
}

// Needs the lock held and waiting_ not empty, and returns with the lock held again. What it uses
// in between is copied first, so providers and finisher run unlocked while other threads can queue
// paths or fetch finished clips.
void ClipLibrary::MakeNext(std::unique_lock<std::mutex>& lock) {
    Key key{lastScope_, waiting_.front()};
    waiting_.pop_front();
    if (made_.count(key)) return;
    // Clear raises generation_, so comparing it afterwards shows whether the cache was emptied
    // while this clip was being made. Such a clip is thrown away.
    const uint64_t generation = generation_;
    const std::vector<ScopedClipProvider> providers = scoped_;
    const std::function<void(AudioClip&)> finish = finish_;
    Resources* resources = resources_;
    // Set before unlocking, so a Get for the same scope and path waits for this clip and does not
    // make a second one.
    inFlight_ = key;
    lock.unlock();

    AudioClip clip;
    clip.path = key.second;
    bool made = false;
    // A recording is read when it is played; only what has to be made is made here.
    if (!resources || !resources->Exists(key.second, {".wav"}))
        for (size_t i = 0; !made && i < providers.size(); ++i) made = providers[i](key.first, key.second, clip);
    if (made && finish) finish(clip);

    lock.lock();
    // An empty path stands for nothing in flight; Prepare never queues one.
    inFlight_ = {};
    if (made && generation == generation_) {
        made_[key] = Made{std::move(clip), ++uses_};
        Trim();
    }
    changed_.notify_all();
}

// Drops the least recently used clips until the rest fit the budget; the caller holds mutex_. The
// last clip stays even if it is over the budget alone. A clip just added has the highest use
// number, so it is the last to be considered.
void ClipLibrary::Trim() {
    size_t total = 0;
    for (const auto& [key, m] : made_) total += BytesOf(m.clip);
    while (total > kScopedBudgetBytes && made_.size() > 1) {
        auto oldest = made_.begin();
        for (auto it = made_.begin(); it != made_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        total -= BytesOf(oldest->second.clip);
        made_.erase(oldest);
    }
}

// The first source that answers wins: override, files_, made_, a .wav file, the plain providers,
// the scoped providers, the length of an .ogg, and finally silence. Scoped clips go to made_, the
// rest of what is loaded here to files_.
AudioClip ClipLibrary::Get(const std::string& path) {
    if (auto o = overrides_.find(path); o != overrides_.end()) return o->second;
    if (auto f = files_.find(path); f != files_.end()) return f->second;
    const std::string scope = Scope();
    std::vector<ScopedClipProvider> scoped;
    std::function<void(AudioClip&)> finish;
    {
        std::unique_lock lock(mutex_);
        FollowScope(scope);
        const Key key{scope, path};
        // The preparing thread is making this very line: it is nearer done than a new start.
        changed_.wait(lock, [&] { return inFlight_ != key; });
        if (auto it = made_.find(key); it != made_.end()) {
            it->second.lastUse = ++uses_;
            return it->second.clip;
        }
        // This call makes the clip itself, so the worker must not make it again.
        if (auto w = std::find(waiting_.begin(), waiting_.end(), path); w != waiting_.end()) waiting_.erase(w);
        scoped = scoped_;
        finish = finish_;
    }

    AudioClip clip;
    clip.path = path;
    bool made = false;
    std::string problem = "no such clip";
    if (resources_) {
        if (auto file = resources_->Resolve(path, {".wav"})) {
            std::ifstream in(*file, std::ios::binary | std::ios::ate);
            std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // A file that could not be opened or fully read becomes empty data, which DecodeWav
            // rejects with a message.
            if (!in) bytes.clear();
            made = DecodeWav(bytes, clip, &problem);
            if (!made) problem = file->string() + ": " + problem;
        }
    }
    // Also tried when a .wav was found but could not be decoded. These results are kept by path
    // alone, so they outlast a change of scope.
    for (size_t i = 0; !made && i < providers_.size(); ++i) made = providers_[i](path, clip);
    if (!made) {
        // Not prepared in time (or never asked for ahead): made now, and kept like a prepared line.
        for (size_t i = 0; !made && i < scoped.size(); ++i) made = scoped[i](scope, path, clip);
        if (made) {
            if (finish) finish(clip);
            std::lock_guard lock(mutex_);
            // Kept under its scope and not in files_, where the path alone would return it after
            // the scope had changed.
            made_[{scope, path}] = Made{clip, ++uses_};
            Trim();
            return clip;
        }
    }
    if (!made && resources_) {
        // An OGG nothing here can decode (no sound device): its length still tells what waits on it.
        if (auto file = resources_->Resolve(path, {".ogg"})) {
            double seconds = 0;
            made = OggVorbisSeconds(*file, seconds, &problem);
            if (made) clip.length = static_cast<float>(seconds);
            else problem = file->string() + ": " + problem;
        }
    }
    if (!made) {
        // The silent clip is cached too, so later calls return it without searching again until
        // Forget, ForgetSilentFiles or Clear removes it.
        log::WarnOnce("sound " + path + ": " + problem + "; playing silence instead");
        clip = AudioClip{};
        clip.path = path;
    }
    return files_.emplace(path, std::move(clip)).first->second;
}

void ClipLibrary::Clear() {
    overrides_.clear();
    files_.clear();
    std::lock_guard lock(mutex_);
    made_.clear();
    waiting_.clear();
    prepared_.clear();
    ++generation_;
}

void ClipLibrary::Forget(const std::string& path) { files_.erase(path); }

// Clips without samples are failed loads and .ogg files known only by length. Once dropped, the
// next Get goes through their sources again.
void ClipLibrary::ForgetSilentFiles() {
    std::erase_if(files_, [](const auto& entry) { return !entry.second.samples || entry.second.samples->empty(); });
}

size_t ClipLibrary::ScopedBytes() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& [key, m] : made_) n += BytesOf(m.clip);
    return n;
}

size_t ClipLibrary::MemoryBytes() const {
    size_t n = ScopedBytes();
    for (const auto& [p, c] : files_) n += BytesOf(c);
    for (const auto& [p, c] : overrides_) n += BytesOf(c);
    return n;
}

// The length is returned even when muted, so whatever waits for the sound keeps its timing.
float AudioOutput::Play(const std::string& path, float volume) {
    const AudioClip clip = clips_.Get(path);
    if (!muted) PlayClip(clip, volume);
    return clip.length;
}

// Returns the seconds left to play, or 0 when the clip has no samples or the start lies past its
// end. A one-second clip at 48000 Hz started at 0.5 skips 24000 samples, gets "@24000" added to
// its path and returns 0.5.
float AudioOutput::PlayFrom(const std::string& path, float fromSeconds, float volume) {
    const AudioClip whole = clips_.Get(path);
    if (!whole.samples || whole.sampleRate <= 0) return 0;
    const size_t skip = static_cast<size_t>(std::max(0.0f, fromSeconds) * static_cast<float>(whole.sampleRate));
    if (skip >= whole.samples->size()) return 0;
    // From the start it is the clip itself, not a copy of it (a video's soundtrack is megabytes).
    if (skip == 0) {
        if (!muted) PlayClip(whole, volume);
        return whole.length;
    }
    AudioClip part = whole;
    // A name of its own, so an output that keeps clips by name keeps this part apart.
    part.path = path + "@" + std::to_string(static_cast<long>(skip));
    part.samples = std::make_shared<const std::vector<int16_t>>(whole.samples->begin() + static_cast<std::ptrdiff_t>(skip),
                                                                whole.samples->end());
    part.length = static_cast<float>(part.samples->size()) / static_cast<float>(whole.sampleRate);
    part.ready = nullptr;  // the converted copy is of the whole clip
    if (!muted) PlayClip(part, volume);
    return part.length;
}

void ClipLibrary::SetOverride(const std::string& path, AudioClip clip) {
    clip.path = path;
    overrides_[path] = std::move(clip);
}

// The clip has a length but no samples, so Play reports the given time without any sound file.
void RecordingAudio::SetFakeLength(const std::string& path, float seconds) {
    AudioClip c;
    c.length = seconds;
    clips_.SetOverride(path, std::move(c));
}

void RecordingAudio::PlayClip(const AudioClip& clip, float) { played.push_back({clip.path, clip.length}); }

// Works from the length and not the samples, because clips from SetFakeLength have none and
// AudioOutput::PlayFrom would return 0 for them. A 3-second clip started at 1.25 is noted as path
// "@1.250" with 1.75 left; a start past the end is noted with 0.
float RecordingAudio::PlayFrom(const std::string& path, float fromSeconds, float) {
    const AudioClip whole = clips_.Get(path);
    const float left = std::max(0.0f, whole.length - fromSeconds);
    char at[32];
    std::snprintf(at, sizeof at, "@%.3f", static_cast<double>(fromSeconds));
    played.push_back({path + at, left});
    return left;
}

}  // namespace engine
