// The tutorial video decodes as the surface's clock asks: forward frame by frame, back to the
// start by reopening, the last picture held past the end; a file that is no video is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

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

// The tutorial with its Theora header rewritten to declare another frame size (and the page's
// checksum made again, so the page still reads).
std::string WithFrameSize(int width, int height) {
    std::ifstream in(kTutorial, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t header = bytes.find("\x80theora");
    if (header == std::string::npos || bytes.compare(0, 4, "OggS") != 0) return {};
    auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * (count - 1 - i)));
    };
    put(header + 10, static_cast<uint32_t>(width / 16), 2);  // frame width and height in macroblocks
    put(header + 12, static_cast<uint32_t>(height / 16), 2);
    put(header + 14, static_cast<uint32_t>(width), 3);       // picture width, height and offsets
    put(header + 17, static_cast<uint32_t>(height), 3);
    put(header + 20, 0, 2);
    // The first page's length from its segment table, then its CRC over it with the field zeroed.
    const size_t segments = static_cast<uint8_t>(bytes[26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += static_cast<uint8_t>(bytes[27 + i]);
    put(22, 0, 4);
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[22 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
    return bytes;
}

// A header declaring a frame larger than any screen is refused before the decoder allocates it.
TEST(TheoraVideo, RefusesAFrameLargerThanAScreenNeeds) {
    const auto dir = std::filesystem::temp_directory_path() / ("grandset-video-size-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        int width, height;
        bool taken;
    };
    for (const Case& c : {Case{864, 480, true}, Case{3840, 2160, true}, Case{4096, 4096, false}, Case{16384, 16384, false},
                          Case{8192, 16, false}}) {
        const std::string bytes = WithFrameSize(c.width, c.height);
        ASSERT_FALSE(bytes.empty());
        const auto file = dir / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".ogv");
        std::ofstream(file, std::ios::binary) << bytes;
        engine::TheoraVideo video(file);
        EXPECT_EQ(video.Ok(), c.taken) << file << ": " << video.Error();
        if (!c.taken) {
            EXPECT_NE(video.Error().find("is larger than a screen needs"), std::string::npos) << video.Error();
        }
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
