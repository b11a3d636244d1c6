#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/AssetLog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/WavEncoder.h"
#include "engine/backend/sdl/SdlMixerLibrary.h"

namespace engine {

namespace {
constexpr float kPaddingSeconds = 0.1f;
// Every sound of the game (effects, voice, music, the video's track) is 22 kHz mono: a device
// opened so plays them without resampling or spreading over channels, at a quarter of the work
// of 44.1 kHz stereo, on every buffer the device's thread fills while music plays, and holds a
// quarter of the bytes. 512 frames are 23 ms, the latency of 1024 at 44.1 kHz. A device that
// cannot take it gets the nearest.
constexpr int kDeviceRate = 22050, kDeviceChannels = 1, kDeviceFrames = 512;
constexpr size_t kChunkBudgetBytes = size_t{2} << 20;
// What is asked for before a later start, kept for it: the first screen's few sounds.
constexpr size_t kMostEarlyClips = 16;

// The mixer's functions, once an output has opened the library (the same for all).
const SdlMixerLibrary* mixer = nullptr;

// A clip in the device's own format (16-bit, its channel count, its rate, silence after), so the
// mixer plays it as it is: SDL's converter takes tens of milliseconds over a long sentence, which
// a child hears as the voice lagging behind the screen. Steps between samples are linear.
std::shared_ptr<std::vector<int16_t>> ToDeviceFormat(const AudioClip& clip, int frequency, int channels) {
    const std::vector<int16_t>& in = *clip.samples;
    const double step = static_cast<double>(clip.sampleRate) / frequency;
    const size_t frames = static_cast<size_t>(static_cast<double>(in.size()) / step);
    const size_t padding = static_cast<size_t>(kPaddingSeconds * static_cast<float>(frequency));
    const size_t ch = static_cast<size_t>(std::max(1, channels));
    auto out = std::make_shared<std::vector<int16_t>>((frames + padding) * ch, int16_t{0});
    int16_t* o = out->data();
    if (clip.sampleRate == frequency && ch == 1) {
        std::copy_n(in.data(), std::min(frames, in.size()), o);
        return out;
    }
    for (size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(at);
        const double f = at - static_cast<double>(k);
        const double a = in[k], b = k + 1 < in.size() ? in[k + 1] : 0;
        const auto v = static_cast<int16_t>(a + (b - a) * f);
        for (size_t c = 0; c < ch; ++c) *o++ = v;
    }
    return out;
}
}  // namespace

struct SdlAudio::Impl {
    Resources* resources = nullptr;
    ClipLibrary* clips = nullptr;
    bool open = false;    // sound works: a device opened when the output started
    bool closed = false;  // the device is closed for now, after a long silence
    int channels = 0;
    int frequency = 0;
    int deviceChannels = 0;
    uint16_t format = 0;
    bool deviceS16 = false;  // the device takes 16-bit samples in this machine's byte order
    SDL_AudioDeviceID device = 0;  // the mixer's device, when it could be told; 0: never paused
    bool paused = false;
    std::chrono::steady_clock::time_point pausedAt;
    double closeAfter = SdlAudio::kCloseAfterSeconds;
    double lastReopenMs = 0;
    // Started later (Start): what was asked for until then, played once started.
    bool waiting = false;
    std::vector<std::pair<AudioClip, float>> early;
    std::optional<std::pair<std::string, float>> earlyMusic;
    // The mix's last step, on the device's thread; sounds are mixed at Headroom() of their level.
    MixLimiter limiter;
    float Headroom() const { return deviceS16 ? MixLimiter::kHeadroom : 1.0f; }
    static void PostMix(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->limiter.Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
    }

    bool OpenDevice() {
        if (mixer->OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceFrames) != 0) return false;
        int frequencyNow = 0, channelsNow = 0;
        Uint16 formatNow = 0;
        mixer->QuerySpec(&frequencyNow, &formatNow, &channelsNow);
        if (open && (frequencyNow != frequency || channelsNow != deviceChannels || formatNow != format)) {
            // Another device than before: the chunks are in the old one's format.
            for (auto& [p, c] : chunks) mixer->FreeChunk(c.chunk);
            chunks.clear();
            FreeRetired();
        }
        frequency = frequencyNow;
        deviceChannels = channelsNow;
        format = formatNow;
        deviceS16 = format == AUDIO_S16SYS && frequency > 0;
        limiter.SetRate(frequency);
        mixer->SetPostMix(deviceS16 ? &Impl::PostMix : nullptr, this);
        channels = mixer->AllocateChannels(std::max(channels, SdlAudio::kChannels));
        // SDL_mixer 2.6 does not say which device it opened: it is the one playing, if only one is.
        device = 0;
        for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING) continue;
            if (device) {
                device = 0;
                break;
            }
            device = id;
        }
        paused = false;
        closed = false;
        if (clips && deviceS16 && (frequency != kDeviceRate || deviceChannels != kDeviceChannels)) {
            // A device that would not take our own format: voice lines made ahead are converted
            // there too, so starting one only hands it over. In our format starting one is a copy.
            clips->SetFinisher([frequency = frequency, channels = deviceChannels](AudioClip& clip) {
                if (!clip.samples || clip.samples->empty() || clip.sampleRate <= 0) return;
                clip.ready = ToDeviceFormat(clip, frequency, channels);
                clip.readyRate = frequency;
                clip.readyChannels = channels;
            });
        } else if (clips) {
            clips->SetFinisher({});
        }
        return true;
    }
    // Opens the device again when it was closed for the silence; false when it cannot be.
    bool Wake() {
        if (!open) return false;
        if (!closed) return true;
        const auto t0 = std::chrono::steady_clock::now();
        if (!OpenDevice()) {
            ReportAssetOnce("audio-reopen", std::string("no sound: cannot open the audio device again (") + SDL_GetError() + ")");
            open = false;
            return false;
        }
        lastReopenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        return true;
    }
    void Resume() {
        if (!paused) return;
        SDL_PauseAudioDevice(device, 0);
        paused = false;
    }
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        // What it was made from, to tell a line made again; not held, so a line the clip library
        // has let go of is freed but for what the chunk plays (pcm).
        std::weak_ptr<const std::vector<int16_t>> samples;
        uint64_t lastUse = 0;
        std::shared_ptr<const std::vector<int16_t>> pcm;  // the samples a quick-loaded chunk plays
    };
    // Chunks replaced while they were still sounding, with their samples: they must outlive the
    // sound, and are freed once it has ended.
    std::vector<Chunk> retired;
    std::map<std::string, Chunk> chunks;
    uint64_t plays = 0;
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicBytes;  // a synthesised track's WAV, alive while it plays
    std::string musicPath;

    size_t ChunkBytes() const {
        size_t n = 0;
        for (auto& [p, c] : chunks) n += c.chunk ? c.chunk->alen : 0;
        return n;
    }
    bool InUse(const Mix_Chunk* c) const {
        for (int ch = 0; ch < channels; ++ch)
            if (mixer->Playing(ch) && mixer->GetChunk(ch) == c) return true;
        return false;
    }
    void FreeRetired() {
        for (Chunk& c : retired) mixer->FreeChunk(c.chunk);
        retired.clear();
    }
    // Frees replaced chunks that have stopped sounding, and the least recently played chunks that
    // are not sounding, past the budget.
    void Trim() {
        std::erase_if(retired, [&](const Chunk& c) {
            if (InUse(c.chunk)) return false;
            mixer->FreeChunk(c.chunk);
            return true;
        });
        if (ChunkBytes() <= kChunkBudgetBytes) return;
        std::vector<std::pair<uint64_t, std::string>> order;
        for (auto& [p, c] : chunks) order.emplace_back(c.lastUse, p);
        std::sort(order.begin(), order.end());
        for (auto& [use, p] : order) {
            if (ChunkBytes() <= kChunkBudgetBytes / 2) break;
            auto it = chunks.find(p);
            if (InUse(it->second.chunk)) continue;
            mixer->FreeChunk(it->second.chunk);
            chunks.erase(it);
        }
    }
    void FreeMusic() {
        if (music) {
            mixer->HaltMusic();
            mixer->FreeMusic(music);
        }
        music = nullptr;
        musicBytes.clear();
        musicPath.clear();
    }
};

SdlAudio::SdlAudio(Resources* resources, bool openDevice, When when) : impl_(std::make_unique<Impl>()) {
    impl_->resources = resources;
    clips_.SetResources(resources);
    clips_.SetPrepareAhead(false);  // until a device plays what is prepared
    if (!openDevice) return;
    if (when == When::Later) impl_->waiting = true;
    else OpenMixer();
}

void SdlAudio::Start() {
    Impl& m = *impl_;
    if (!m.waiting) return;
    m.waiting = false;
    OpenMixer();
    // An OGG asked for until now was kept as its length alone: decoded now that the mixer can.
    clips_.ForgetSilentFiles();
    const auto music = std::exchange(m.earlyMusic, std::nullopt);
    const auto early = std::exchange(m.early, {});
    m.musicPath.clear();
    if (music) PlayMusic(music->first, music->second);
    if (!muted)
        for (const auto& [clip, volume] : early) PlayClip(clip, volume);
}

bool SdlAudio::StartsLater() const { return impl_->waiting; }

void SdlAudio::OpenMixer() {
    std::string why;
    mixer = SdlMixerLibrary::Get(&why);
    if (!mixer) {
        ReportAssetOnce("audio-device", "no sound: cannot load the sound mixer (" + why + ")");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportAssetOnce("audio-device", std::string("no sound: cannot start SDL audio (") + SDL_GetError() + ")");
        return;
    }
    mixer->Init(MIX_INIT_OGG);
    impl_->clips = &clips_;
    if (!impl_->OpenDevice()) {
        ReportAssetOnce("audio-device", std::string("no sound: cannot open the audio device (") + SDL_GetError() + ")");
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    impl_->open = true;
    clips_.SetPrepareAhead(true);

    // OGG clips: the mixer decodes them; the library keeps them as mono samples like any other.
    Impl* impl = impl_.get();
    clips_.AddProvider([impl](const std::string& path, AudioClip& out) {
        if (!impl->open || !impl->resources) return false;
        // The mixer decodes into the open device's format.
        if (!impl->Wake()) return false;
        const auto file = impl->resources->Resolve(path, {".ogg"});
        if (!file) return false;
        Mix_Chunk* c = mixer->LoadWAV(file->string().c_str());
        if (!c) {
            ReportAssetOnce("sound:" + file->string(), file->string() + ": " + SDL_GetError());
            return false;
        }
        // The chunk is in the device's format: 16-bit, deviceChannels interleaved.
        const int ch = std::max(1, impl->deviceChannels);
        const size_t frames = c->alen / (2u * static_cast<size_t>(ch));
        auto pcm = std::make_shared<std::vector<int16_t>>(frames);
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        for (size_t i = 0; i < frames; ++i) {
            int sum = 0;
            for (int k = 0; k < ch; ++k) sum += s[i * static_cast<size_t>(ch) + static_cast<size_t>(k)];
            (*pcm)[i] = static_cast<int16_t>(sum / ch);
        }
        mixer->FreeChunk(c);
        out.sampleRate = impl->frequency;
        out.length = static_cast<float>(frames) / static_cast<float>(impl->frequency);
        out.samples = std::move(pcm);
        return true;
    });
}

SdlAudio::~SdlAudio() {
    // Closed for the silence or not, the mixer was set up and SDL's audio started.
    if (!impl_->open && !impl_->closed) return;
    if (!impl_->closed) {
        mixer->HaltChannel(-1);
        impl_->FreeMusic();
    }
    for (auto& [p, c] : impl_->chunks) mixer->FreeChunk(c.chunk);
    impl_->chunks.clear();
    impl_->FreeRetired();
    if (!impl_->closed) mixer->CloseAudio();
    mixer->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::DeviceOpen() const { return impl_->open; }

void SdlAudio::PlayClip(const AudioClip& clip, float volume) {
    Impl& m = *impl_;
    if (m.waiting) {
        if (m.early.size() == kMostEarlyClips) m.early.erase(m.early.begin());
        m.early.emplace_back(clip, volume);
        return;
    }
    if (!m.open || !clip.samples || clip.samples->empty()) return;
    // A device closed for the silence opens again here, before the clip is handed over, so the
    // clip starts from its first sample.
    if (!m.Wake()) return;
    auto it = m.chunks.find(clip.path);
    if (it != m.chunks.end() && (it->second.samples.owner_before(clip.samples) || clip.samples.owner_before(it->second.samples))) {
        // The library made the clip again (a new voice line under the same path).
        if (!m.InUse(it->second.chunk)) mixer->FreeChunk(it->second.chunk);
        else m.retired.push_back(it->second);
        m.chunks.erase(it);
        it = m.chunks.end();
    }
    if (it == m.chunks.end() && m.deviceS16 && clip.sampleRate > 0) {
        const bool ready = clip.ready && clip.readyRate == m.frequency && clip.readyChannels == m.deviceChannels;
        // In the device's own format the clip's samples play as they are, shared with the library,
        // instead of a second copy of every line said lately.
        const bool asItIs = clip.sampleRate == m.frequency && m.deviceChannels == 1;
        std::shared_ptr<const std::vector<int16_t>> pcm =
            ready ? clip.ready : asItIs ? clip.samples : ToDeviceFormat(clip, m.frequency, m.deviceChannels);
        // The mixer only reads a quick-loaded buffer; the chunk keeps it alive.
        Mix_Chunk* c = mixer->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->data())),
                                         static_cast<Uint32>(pcm->size() * 2));
        if (c) it = m.chunks.emplace(clip.path, Impl::Chunk{c, clip.samples, 0, std::move(pcm)}).first;
    }
    if (it == m.chunks.end()) {
        const std::vector<uint8_t> wav = EncodeWav(clip, kPaddingSeconds);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* c = rw ? mixer->LoadWAV_RW(rw, 1) : nullptr;
        if (!c) {
            ReportAssetOnce("sound:" + clip.path, "sound " + clip.path + ": the mixer refused it (" + SDL_GetError() + ")");
            return;
        }
        it = m.chunks.emplace(clip.path, Impl::Chunk{c, clip.samples, 0, nullptr}).first;
    }
    it->second.lastUse = ++m.plays;
    m.Resume();
    int channel = mixer->PlayChannel(-1, it->second.chunk, 0);
    while (channel < 0 && m.channels < kMaxChannels) {
        m.channels = mixer->AllocateChannels(std::min(kMaxChannels, m.channels * 2));
        channel = mixer->PlayChannel(-1, it->second.chunk, 0);
    }
    if (channel >= 0) mixer->Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * m.Headroom() * MIX_MAX_VOLUME));
    m.Trim();
}

void SdlAudio::StopAll() {
    impl_->early.clear();
    if (impl_->open && !impl_->closed) mixer->HaltChannel(-1);
}

void SdlAudio::PlayMusic(const std::string& path, float volume) {
    Impl& m = *impl_;
    if (muted) return;
    if (m.waiting) {
        m.earlyMusic.emplace(path, volume);
        m.musicPath = path;
        return;
    }
    if (!m.open) return;
    if (!m.Wake()) return;
    const int v = static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * m.Headroom() * MIX_MAX_VOLUME);
    if (path == m.musicPath && m.music && mixer->PlayingMusic()) {
        mixer->VolumeMusic(v);
        return;
    }
    m.FreeMusic();
    if (m.resources) {
        if (auto file = m.resources->Resolve(path, Resources::AudioExtensions())) {
            // The mixer streams music itself: check a WAV's header first, as for every clip.
            std::string problem;
            if (file->extension() == ".wav" && !CheckWavHeader(file->string(), &problem)) {
                ReportAssetOnce("music:" + path, file->string() + ": " + problem + "; playing no music");
                return;
            }
            m.music = mixer->LoadMUS(file->string().c_str());
            if (!m.music) {
                ReportAssetOnce("music:" + path, file->string() + ": the mixer cannot play it (" + SDL_GetError() + ")");
                return;
            }
        }
    }
    if (!m.music) {
        // No file: a track the clip library makes (synthesised).
        const AudioClip clip = clips_.Get(path);
        if (!clip.samples || clip.samples->empty()) return;
        m.musicBytes = EncodeWav(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(m.musicBytes.data(), static_cast<int>(m.musicBytes.size()));
        m.music = rw ? mixer->LoadMUSType_RW(rw, MUS_WAV, 1) : nullptr;
        if (!m.music) {
            ReportAssetOnce("music:" + path, "music " + path + ": the mixer refused it (" + SDL_GetError() + ")");
            m.musicBytes.clear();
            return;
        }
    }
    m.musicPath = path;
    mixer->VolumeMusic(v);
    m.Resume();
    if (mixer->PlayMusic(m.music, -1) != 0) {
        ReportAssetOnce("music:" + path, "music " + path + ": " + SDL_GetError());
        m.FreeMusic();
    }
}

void SdlAudio::StopMusic() {
    if (impl_->waiting) {
        impl_->earlyMusic.reset();
        impl_->musicPath.clear();
    }
    if (impl_->open && !impl_->closed) impl_->FreeMusic();
}

void SdlAudio::PauseWhenSilent() {
    Impl& m = *impl_;
    if (!m.open || m.closed) return;
    if (m.paused) {
        // A paused device's thread still wakes to feed it silence; after a while it is closed.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - m.pausedAt).count() < m.closeAfter) return;
        m.FreeMusic();
        mixer->CloseAudio();
        m.closed = true;
        m.paused = false;
        m.FreeRetired();  // nothing sounds any more
        return;
    }
    if (!m.device || mixer->Playing(-1) > 0 || mixer->PlayingMusic()) return;
    SDL_PauseAudioDevice(m.device, 1);
    m.paused = true;
    m.pausedAt = std::chrono::steady_clock::now();
}

bool SdlAudio::DevicePaused() const { return impl_->paused; }
bool SdlAudio::DeviceClosed() const { return impl_->closed; }
void SdlAudio::SetCloseAfter(double seconds) { impl_->closeAfter = seconds; }
double SdlAudio::LastReopenMilliseconds() const { return impl_->lastReopenMs; }

int SdlAudio::PlayingChannels() const { return impl_->open && !impl_->closed ? mixer->Playing(-1) : 0; }
bool SdlAudio::MusicPlaying() const { return impl_->open && !impl_->closed && mixer->PlayingMusic() != 0; }
const std::string& SdlAudio::MusicPath() const { return impl_->musicPath; }

}  // namespace engine
