// A clip played from a point: from the start it is the clip itself, shared rather than copied (a
// video's soundtrack is megabytes); from further on, the rest of it.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace {

class HeardAudio : public engine::AudioOutput {
public:
    void StopAll() override {}
    void PlayMusic(const std::string&, float) override {}
    void StopMusic() override {}
    std::vector<engine::AudioClip> heard;

protected:
    void PlayClip(const engine::AudioClip& clip, float) override { heard.push_back(clip); }
};

TEST(PlayFrom, FromTheStartItSharesTheClipAndFromFurtherOnItPlaysTheRest) {
    HeardAudio audio;
    engine::AudioClip track;
    auto samples = std::make_shared<std::vector<int16_t>>(1000);
    std::iota(samples->begin(), samples->end(), int16_t{0});
    track.samples = samples;
    track.sampleRate = 1000;
    track.length = 1;
    audio.Clips().SetOverride("Video/Track", track);

    EXPECT_FLOAT_EQ(audio.PlayFrom("Video/Track", 0), 1.0f);
    EXPECT_FLOAT_EQ(audio.PlayFrom("Video/Track", 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(audio.PlayFrom("Video/Track", 2), 0.0f) << "past the end: nothing";
    ASSERT_EQ(audio.heard.size(), 2u);
    EXPECT_EQ(audio.heard[0].samples.get(), samples.get());
    ASSERT_EQ(audio.heard[1].samples->size(), 750u);
    EXPECT_EQ(audio.heard[1].samples->front(), 250);
    EXPECT_NE(audio.heard[1].path, audio.heard[0].path) << "the rest is kept apart from the whole";
}

}  // namespace
