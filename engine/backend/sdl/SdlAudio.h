// Sound output through SDL2_mixer: the one audio source (overlapping clips on free channels,
// more channels when all are busy), StopAll, and one looping music track (WAV or OGG). Clips come
// from the ClipLibrary as 16-bit mono samples and reach the mixer as WAVs in memory, padded with
// a little silence; OGG clips are decoded by the mixer and handed back to the library so their
// lengths are known. When no device opens it plays silently and says so once: never fails.
// While nothing sounds the device is paused, and after kCloseAfterSeconds of that it is closed, so
// no audio thread wakes at all on a still screen; the next clip or track opens it again first.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Resources;

class SdlAudio : public AudioOutput {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxChannels = 256;
    // A paused SDL device still wakes its thread every buffer to feed it silence.
    static constexpr double kCloseAfterSeconds = 4;

    // Now: the mixer is loaded and the device opened here. Later: by Start, which a window
    // calls once its first frame is shown, so neither delays it (with a sound server, opening
    // the device is a round trip to it); until then what is asked for is kept and then played,
    // a frame late.
    enum class When { Now, Later };
    // openDevice false: silent from the start (the game was started muted).
    SdlAudio(Resources* resources, bool openDevice, When when = When::Now);
    ~SdlAudio() override;

    void Start();
    // Made to start later and not started yet.
    bool StartsLater() const;

    bool DeviceOpen() const;
    void StopAll() override;
    void PlayMusic(const std::string& path, float volume = 1) override;
    void StopMusic() override;
    // Pauses the sound device while no clip and no music sounds, so its thread mixes nothing,
    // and closes it once it has been paused for a while; the next clip or track resumes or
    // reopens it before it starts, from its first sample. Called once a frame by the window.
    void PauseWhenSilent();
    bool DevicePaused() const;
    bool DeviceClosed() const;
    void SetCloseAfter(double seconds);
    // How long opening the device again took, the last time it did (milliseconds).
    double LastReopenMilliseconds() const;
    // What the mixer is doing, for tests and diagnostics.
    int PlayingChannels() const;
    bool MusicPlaying() const;
    const std::string& MusicPath() const;

protected:
    void PlayClip(const AudioClip& clip, float volume) override;

private:
    void OpenMixer();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
