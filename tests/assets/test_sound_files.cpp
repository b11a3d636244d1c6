// Every sound effect and the music the game loads by resource path exists as one playable clip:
// a well-formed 16-bit PCM WAV of a sensible length that is loud enough to hear and starts and
// ends without a click (the music instead runs through its loop point without a gap or a jump).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SoundFile {
    const char* path;   // resource path, without extension
    double minSeconds;
    double maxSeconds;  // a repeated effect must end before its next start
    bool loops;
};

// The effects named by SoundManager's SFXTypes, the two fireworks clips (restarted every 5 s and
// every 3.3 s), the board's music (long enough that its opening does not come round again within
// the first minute) and the menu's calmer track.
const SoundFile kSoundFiles[] = {
    {"Sound/SFX/DieRoll1", 0.3, 2.0, false},
    {"Sound/SFX/MoneyCollect1", 0.2, 1.5, false},
    {"Sound/SFX/PassGo", 0.3, 3.0, false},
    {"Sound/SFX/PurchaseProperty", 0.3, 3.0, false},
    {"Sound/SFX/SpinWheelVictory", 0.5, 4.0, false},
    {"Sound/SFX/UISelect2", 0.05, 0.8, false},
    {"Sound/SFX/UIStartGame", 0.3, 3.0, false},
    {"Sound/SFX/Victory", 0.5, 4.0, false},
    {"Sound/SFX/MoneyPaperDollar", 0.1, 0.8, false},
    {"Sound/SFX/ParachuteDie", 0.3, 3.0, false},
    {"Sound/SFX/Swipe2", 0.1, 0.8, false},
    {"Sound/SFX/UISelect", 0.05, 0.8, false},
    {"Sound/SFX/UISelect3", 0.05, 0.8, false},
    {"Sound/SFX/Airplane", 2.0, 6.0, false},
    {"Sound/SFX/JailDoor", 0.5, 3.0, false},
    {"Sound/SFX/Fireworks1", 1.0, 4.9, false},
    {"Sound/SFX/Fireworks2", 1.0, 3.2, false},
    {"Sound/Music/FuzzballParade", 90.0, 120.0, true},
    {"Sound/Music/MenuStroll", 30.0, 60.0, true},
};

void PrintTo(const SoundFile& row, std::ostream* os) { *os << row.path; }

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
    double Seconds() const { return double(samples.size()) / channels / sampleRate; }
};

uint32_t ReadLE(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Returns the clip, or nothing with the reason in `error`.
std::optional<Wav> ReadWav(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = ReadLE(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk runs past the end of the file (truncated?)";
            return std::nullopt;
        }
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            const uint32_t tag = ReadLE(b, body, 2);
            wav.channels = int(ReadLE(b, body + 2, 2));
            wav.sampleRate = int(ReadLE(b, body + 4, 4));
            const uint32_t bits = ReadLE(b, body + 14, 2);
            if ((tag != 1 && tag != 0xFFFE) || bits != 16 || wav.channels < 1 || wav.channels > 2 ||
                wav.sampleRate < 8000) {
                error = "not 16-bit PCM mono or stereo";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = int16_t(ReadLE(b, body + 2 * i, 2));
            return wav;
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

double Dbfs(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9) / 32768.0); }

double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

class SoundFileTest : public ::testing::TestWithParam<SoundFile> {};

TEST_P(SoundFileTest, IsOneAudibleWavOfSensibleLengthWithCleanEdges) {
    const SoundFile& row = GetParam();
    const fs::path base = fs::path(GRANDSET_SOURCE_DIR) / "assets" / row.path;

    // A resource path must name exactly one clip: two files of one name make the folder's clip
    // map ambiguous. The game's clips are WAV; an OGG would also need decoding here.
    int found = 0;
    for (const char* ext : {".wav", ".ogg"}) found += fs::exists(base.string() + ext) ? 1 : 0;
    ASSERT_EQ(found, 1) << row.path << ": expected one clip (.wav or .ogg)";
    const fs::path file = base.string() + ".wav";
    ASSERT_TRUE(fs::exists(file)) << row.path << " is not a WAV";

    std::string error;
    const std::optional<Wav> wav = ReadWav(file, error);
    ASSERT_TRUE(wav) << file << ": " << error;
    ASSERT_FALSE(wav->samples.empty()) << file << " has no samples";

    EXPECT_GE(wav->Seconds(), row.minSeconds) << file;
    EXPECT_LE(wav->Seconds(), row.maxSeconds) << file;

    const std::vector<int16_t>& s = wav->samples;
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(Dbfs(Rms(s, 0, s.size())), -40.0) << file << " is nearly silent";
    // Effects are levelled by loudness to sit just under speech, so a short click peaks well
    // below full scale; a clip whose peak is far under that is a mistake.
    EXPECT_GT(Dbfs(peak), -16.0) << file << " is far quieter than the other clips";
    EXPECT_LT(peak, 32767) << file << " clips at full scale";

    const size_t edge = size_t(0.05 * wav->sampleRate) * wav->channels;
    ASSERT_GT(s.size(), 2 * edge);
    if (row.loops) {
        // The music restarts from its first sample: sound on both sides of the seam, no jump.
        EXPECT_GT(Dbfs(Rms(s, 0, edge)), -40.0) << file << " starts with a gap";
        EXPECT_GT(Dbfs(Rms(s, s.size() - edge, edge)), -40.0) << file << " ends with a gap";
        EXPECT_LT(std::abs(int(s.front()) - int(s.back())), 1600) << file << " clicks at the loop";
    } else {
        EXPECT_LT(std::abs(int(s.front())), 330) << file << " starts with a click";
        EXPECT_LT(std::abs(int(s.back())), 330) << file << " ends with a click";
    }
}

std::string RowName(const ::testing::TestParamInfo<SoundFile>& info) {
    std::string name = fs::path(info.param.path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundFileTest, ::testing::ValuesIn(kSoundFiles), RowName);

}  // namespace
