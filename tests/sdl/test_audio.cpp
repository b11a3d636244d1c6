// Sound output through SDL2_mixer (with the dummy driver, as in CI): overlapping clips, stopping
// them all, lengths, looping music in WAV and OGG, silence when muted or when no device opens;
// and the Music component, which plays while its object is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SdlTestSupport.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Music.h"
#include "engine/audio/WavEncoder.h"
#include "engine/backend/sdl/SdlAudio.h"

namespace {

TEST(WavEncoder, WritesTheSamplesAndTheSilenceAfterThem) {
    engine::AudioClip clip;
    clip.sampleRate = 22050;
    clip.samples = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{0, 1000, -1000, 32767, -32768});
    engine::AudioClip back;
    std::string error;
    ASSERT_TRUE(engine::DecodeWav(engine::EncodeWav(clip, 0.01f), back, &error)) << error;
    EXPECT_EQ(back.sampleRate, 22050);
    ASSERT_EQ(back.samples->size(), 5u + 220u);
    EXPECT_TRUE(std::equal(clip.samples->begin(), clip.samples->end(), back.samples->begin()));
    EXPECT_TRUE(std::all_of(back.samples->begin() + 5, back.samples->end(), [](int16_t s) { return s == 0; }));
}

// SDL's dummy driver opens everywhere and plays nothing aloud, as in CI.
void UseDummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

class MixerOutput : public ::testing::Test {
protected:
    void SetUp() override {
        UseDummyAudioDriver();
        resources_ = std::make_unique<engine::Resources>(sdltest::AssetsDir());
        audio_ = std::make_unique<engine::SdlAudio>(resources_.get(), true);
        ASSERT_TRUE(audio_->DeviceOpen());
    }
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::SdlAudio> audio_;
};

TEST_F(MixerOutput, OverlappingClipsPlayOnFreeChannelsUntilStopped) {
    const float length = audio_->Play("Sound/SFX/UISelect");
    EXPECT_NEAR(length, 0.47f, 0.01f);
    audio_->Play("Sound/SFX/PassGo");
    EXPECT_EQ(audio_->PlayingChannels(), 2);
    // More at once than the channels first allocated: the mixer grows rather than drop one.
    for (int i = 0; i < engine::SdlAudio::kChannels + 8; ++i) audio_->Play("Sound/SFX/Victory");
    EXPECT_EQ(audio_->PlayingChannels(), engine::SdlAudio::kChannels + 10);
    audio_->StopAll();
    EXPECT_EQ(audio_->PlayingChannels(), 0);
}

TEST_F(MixerOutput, MutedOutputReportsLengthsAndPlaysNothing) {
    audio_->muted = true;
    EXPECT_NEAR(audio_->Play("Sound/SFX/DieRoll1"), 1.10f, 0.01f);
    audio_->PlayMusic("Sound/Music/FuzzballParade");
    EXPECT_EQ(audio_->PlayingChannels(), 0);
    EXPECT_FALSE(audio_->MusicPlaying());
}

TEST_F(MixerOutput, TheDevicePausesWhileNothingSoundsAndResumesForTheNextClip) {
    audio_->PauseWhenSilent();
    EXPECT_TRUE(audio_->DevicePaused()) << "nothing sounds yet";
    audio_->Play("Sound/SFX/UISelect");
    EXPECT_FALSE(audio_->DevicePaused()) << "resumed before the clip starts";
    audio_->PauseWhenSilent();
    EXPECT_FALSE(audio_->DevicePaused()) << "not while a clip sounds";
    // A device left paused would hold the clip forever; resumed, the mixer plays it to its end.
    for (int i = 0; i < 200 && audio_->PlayingChannels() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(audio_->PlayingChannels(), 0);
    audio_->PauseWhenSilent();
    EXPECT_TRUE(audio_->DevicePaused());
    audio_->PlayMusic("Sound/Music/FuzzballParade", 0.5f);
    audio_->PauseWhenSilent();
    EXPECT_FALSE(audio_->DevicePaused()) << "music keeps it playing";
}

TEST_F(MixerOutput, AfterALongSilenceTheDeviceClosesAndEverySoundOpensItAgainAtOnce) {
    audio_->SetCloseAfter(0);
    auto rest = [&] {
        audio_->PauseWhenSilent();  // paused
        audio_->PauseWhenSilent();  // and, paused long enough, closed
        return audio_->DeviceClosed();
    };
    ASSERT_TRUE(rest());
    EXPECT_EQ(audio_->PlayingChannels(), 0);
    audio_->StopAll();  // nothing to stop on a closed device, and nothing breaks
    // Not lost: the clip sounds from the call that asked for it, and plays to its end.
    audio_->Play("Sound/SFX/UISelect");
    EXPECT_FALSE(audio_->DeviceClosed());
    EXPECT_EQ(audio_->PlayingChannels(), 1);
    for (int i = 0; i < 200 && audio_->PlayingChannels() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(audio_->PlayingChannels(), 0);
    // The chunk made before the close plays again, and so does music.
    ASSERT_TRUE(rest());
    audio_->Play("Sound/SFX/UISelect");
    EXPECT_EQ(audio_->PlayingChannels(), 1);
    audio_->StopAll();
    ASSERT_TRUE(rest());
    audio_->PlayMusic("Sound/Music/FuzzballParade", 0.5f);
    EXPECT_TRUE(audio_->MusicPlaying());
    EXPECT_FALSE(rest()) << "music keeps it open";
}

// A voice line made again (a new language) while the old one still sounds: both play, and the
// old chunk is freed once it has ended (LeakSanitizer reports it otherwise).
TEST_F(MixerOutput, ALineMadeAgainWhileItSoundsKeepsPlayingAndIsFreedAfter) {
    auto line = [](int16_t level) {
        engine::AudioClip c;
        c.path = "Voice/Test/Line";
        c.samples = std::make_shared<const std::vector<int16_t>>(22050 / 5, level);
        c.length = 0.2f;
        return c;
    };
    auto say = [&](int16_t level) {
        audio_->Clips().SetOverride("Voice/Test/Line", line(level));
        audio_->Play("Voice/Test/Line");
    };
    say(1000);
    say(2000);
    EXPECT_EQ(audio_->PlayingChannels(), 2);
    for (int i = 0; i < 200 && audio_->PlayingChannels() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(audio_->PlayingChannels(), 0);
    say(3000);  // frees what has stopped sounding
    EXPECT_EQ(audio_->PlayingChannels(), 1);
}

TEST(MixerOgg, AClosedDeviceOpensAgainToDecodeAnOggClip) {
    UseDummyAudioDriver();
    engine::Resources resources(std::filesystem::path(GRANDSET_SOURCE_DIR) / "tests/sdl/data");
    engine::SdlAudio audio(&resources, true);
    audio.SetCloseAfter(0);
    audio.PauseWhenSilent();
    audio.PauseWhenSilent();
    ASSERT_TRUE(audio.DeviceClosed());
    EXPECT_NEAR(audio.Length("Sound/Beep"), 0.5f, 0.02f);
    audio.Play("Sound/Beep");
    EXPECT_EQ(audio.PlayingChannels(), 1);
}

TEST_F(MixerOutput, MusicLoopsUntilStoppedAndAMissingTrackIsSilent) {
    audio_->PlayMusic("Sound/Music/FuzzballParade", 0.5f);
    EXPECT_TRUE(audio_->MusicPlaying());
    EXPECT_EQ(audio_->MusicPath(), "Sound/Music/FuzzballParade");
    audio_->StopMusic();
    EXPECT_FALSE(audio_->MusicPlaying());
    ::testing::internal::CaptureStderr();
    audio_->PlayMusic("Sound/Music/NoSuchTrack");
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio_->MusicPlaying());
    EXPECT_EQ(audio_->Play("Sound/SFX/NoSuchClip"), 0.0f);
}

TEST(MixerOgg, OggClipsHaveLengthsAndPlayAsMusic) {
    UseDummyAudioDriver();
    engine::Resources resources(std::filesystem::path(GRANDSET_SOURCE_DIR) / "tests/sdl/data");
    engine::SdlAudio audio(&resources, true);
    ASSERT_TRUE(audio.DeviceOpen());
    EXPECT_NEAR(audio.Length("Sound/Beep"), 0.5f, 0.02f);
    audio.Play("Sound/Beep");
    EXPECT_EQ(audio.PlayingChannels(), 1);
    audio.PlayMusic("Sound/Beep");
    EXPECT_TRUE(audio.MusicPlaying());
}

TEST(MixerFallback, WithoutADeviceEverythingStillAnswers) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Resources resources(sdltest::AssetsDir());
    {
        ::testing::internal::CaptureStderr();
        engine::SdlAudio audio(&resources, true);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(audio.DeviceOpen());
        EXPECT_NEAR(audio.Play("Sound/SFX/UISelect"), 0.47f, 0.01f) << "lengths still come from the files";
        audio.PlayMusic("Sound/Music/FuzzballParade");
        audio.StopAll();
        audio.StopMusic();
        EXPECT_FALSE(audio.MusicPlaying());
    }
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// The Music component, headless: the recording output shows what the mixer would play.
class MusicComponent : public ::testing::Test {
protected:
    engine::RecordingAudio& Audio() { return static_cast<engine::RecordingAudio&>(platform_.GetAudio()); }
    engine::SceneObject& AddMusic(const std::string& name, const std::string& clip) {
        engine::SceneObject& o = world_.CreateObject(name);
        o.AddComponent<engine::Music>().clip = clip;
        o.SetActive(false);
        o.SetActive(true);  // shown with its clip set
        return o;
    }
    engine::Platform platform_;
    engine::Resources resources_{sdltest::AssetsDir()};
    engine::World world_{platform_, resources_};
};

TEST_F(MusicComponent, PlaysWhileShownAndStopsWhenHidden) {
    engine::SceneObject& music = AddMusic("Music", "Sound/Music/FuzzballParade");
    EXPECT_EQ(Audio().music, "Sound/Music/FuzzballParade");
    music.SetActive(false);
    EXPECT_EQ(Audio().music, "");
    music.SetActive(true);
    EXPECT_EQ(Audio().music, "Sound/Music/FuzzballParade");
}

TEST_F(MusicComponent, TheLastShownPlaysAndHidingItBringsBackThePrevious) {
    engine::SceneObject& a = AddMusic("A", "Sound/Music/A");
    engine::SceneObject& b = AddMusic("B", "Sound/Music/B");
    EXPECT_EQ(Audio().music, "Sound/Music/B");
    b.SetActive(false);
    EXPECT_EQ(Audio().music, "Sound/Music/A");
    b.SetActive(true);
    a.SetActive(false);
    EXPECT_EQ(Audio().music, "Sound/Music/B") << "hiding one that is not playing changes nothing";
    b.Destroy();
    world_.FlushDestroys();
    EXPECT_EQ(Audio().music, "");
}

}  // namespace
