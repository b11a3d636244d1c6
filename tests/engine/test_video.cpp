// The tutorial video decodes as the surface's clock asks: forward frame by frame, back to the
// start by reopening, the last picture held past the end; a file that is no video is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/OggLength.h"
#include "engine/video/TheoraVideo.h"

namespace {

const std::filesystem::path kTutorial = GRANDSET_SOURCE_DIR "/assets/Video/Tutorial.ogv";
const std::filesystem::path kTutorialSound = GRANDSET_SOURCE_DIR "/assets/Video/TutorialSound.ogg";

TEST(TheoraVideo, DecodesForwardAndBackToTheStart) {
    engine::TheoraVideo video(kTutorial);
    ASSERT_TRUE(video.Ok()) << video.Error();
    EXPECT_NEAR(video.FramesPerSecond(), 15, 0.01);
    EXPECT_EQ(video.Width(), 854 & ~1);
    EXPECT_EQ(video.Height(), 480);

    const engine::VideoFrame& first = video.FrameAt(0);
    EXPECT_EQ(first.number, 0);
    ASSERT_EQ(first.y.size(), static_cast<size_t>(video.Width()) * video.Height());
    EXPECT_EQ(first.u.size(), first.y.size() / 4);
    EXPECT_EQ(video.FrameAt(10).number, 150);
    EXPECT_EQ(video.FrameAt(1).number, 15);  // reopened and decoded forward again
    const int64_t last = video.FrameAt(10000).number;
    EXPECT_GT(last, 15 * 90);
    EXPECT_EQ(video.FrameAt(20000).number, last);  // the last picture stays
}

TEST(TheoraVideo, RefusesWhatIsNoTheoraVideo) {
    const auto dir = std::filesystem::temp_directory_path() / "grandset-video-test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"missing.ogv", ""}, Case{"empty.ogv", "-"}, Case{"text.ogv", "not a video at all"},
                          Case{"sound.ogv", std::string("OggS\0\x02", 6) + std::string(40, '\0')}}) {
        const auto file = dir / c.name;
        if (!c.bytes.empty()) {
            std::ofstream out(file, std::ios::binary);
            out << (c.bytes == "-" ? "" : c.bytes);
        }
        engine::TheoraVideo video(file);
        EXPECT_FALSE(video.Ok()) << c.name;
        EXPECT_NE(video.Error().find(file.filename().string()), std::string::npos) << video.Error();
        EXPECT_EQ(video.FrameAt(3).number, -1) << c.name;
    }
    std::filesystem::remove_all(dir);
}

// The soundtrack's length comes from its pages, with no decoder; anything else is refused by name.
TEST(OggVorbisSeconds, ReadsTheSoundtracksLengthAndRefusesWhatIsNoVorbis) {
    double seconds = 0;
    std::string why;
    ASSERT_TRUE(engine::OggVorbisSeconds(kTutorialSound, seconds, &why)) << why;
    EXPECT_NEAR(seconds, 95, 0.05);

    const auto dir = std::filesystem::temp_directory_path() / "grandset-ogg-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "text.ogg") << "not a sound at all, but long enough to hold a page header";
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    for (const Case& c : {Case{dir / "missing.ogg", "cannot be opened"}, Case{dir / "text.ogg", "not an Ogg file"},
                          Case{kTutorial, "not an Ogg Vorbis file"}}) {
        why.clear();
        EXPECT_FALSE(engine::OggVorbisSeconds(c.file, seconds, &why)) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
