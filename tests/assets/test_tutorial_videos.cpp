// The how-to-play video in each of the five languages, each with its sound beside it: whole (95 s
// of pictures and of sound) and small, as the browser build downloads every one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/OggLength.h"
#include "engine/video/TheoraVideo.h"

namespace {

TEST(TutorialVideos, EachLanguageHasItsWholeVideoAndSoundAndEachIsSmall) {
    const std::filesystem::path dir = GRANDSET_SOURCE_DIR "/assets/Video";
    for (const char* suffix : {"", "_fr", "_de", "_es", "_pt"}) {
        const auto video = dir / (std::string("Tutorial") + suffix + ".ogv");
        const auto sound = dir / (std::string("TutorialSound") + suffix + ".ogg");
        SCOPED_TRACE(video.filename().string());
        engine::TheoraVideo theora(video);
        ASSERT_TRUE(theora.Ok()) << theora.Error();
        EXPECT_EQ(theora.Height(), 480);
        EXPECT_GT(theora.FrameAt(10000).number, 15 * 90) << "about 95 s of pictures";
        double seconds = 0;
        std::string why;
        ASSERT_TRUE(engine::OggVorbisSeconds(sound, seconds, &why)) << why;
        EXPECT_NEAR(seconds, 95, 0.05);
        EXPECT_LT(std::filesystem::file_size(video), 1'500'000u);
        EXPECT_LT(std::filesystem::file_size(sound), 500'000u);
    }
}

}  // namespace
