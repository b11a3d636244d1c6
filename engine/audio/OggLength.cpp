#include "engine/audio/OggLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;       // up to the segment table
constexpr size_t kMaxPage = 27 + 255 + 255 * 255;

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
int64_t I64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

// The size of the page starting at b (header, segment table and body), or 0 when no whole page
// of version 0 starts there.
size_t PageSize(const uint8_t* b, size_t have) {
    if (have < kPageHeader || std::memcmp(b, "OggS", 4) != 0 || b[4] != 0) return 0;
    const size_t segments = b[26];
    if (have < kPageHeader + segments) return 0;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[kPageHeader + i];
    const size_t size = kPageHeader + segments + body;
    return size <= have ? size : 0;
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool OggVorbisSeconds(const std::filesystem::path& file, double& seconds, std::string* error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot be opened");
    const size_t fileSize = static_cast<size_t>(in.tellg());

    // The first page holds the identification header alone: "\x01vorbis", version, channels, rate.
    std::vector<uint8_t> head(std::min(fileSize, kMaxPage));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (!in) return Fail(error, "cannot be read");
    const size_t first = PageSize(head.data(), head.size());
    if (!first) return Fail(error, "not an Ogg file");
    const uint8_t* packet = head.data() + kPageHeader + head[26];
    const size_t packetBytes = first - kPageHeader - head[26];
    if (packetBytes < 16 || std::memcmp(packet, "\x01vorbis", 7) != 0) return Fail(error, "not an Ogg Vorbis file");
    const uint32_t rate = U32(packet + 12);
    if (rate == 0) return Fail(error, "the Vorbis header gives no sample rate");
    const uint32_t serial = U32(head.data() + 14);

    // The last whole page of that stream that ends a packet carries the position of its last sample.
    std::vector<uint8_t> tail(std::min(fileSize, kMaxPage * 2));
    in.seekg(static_cast<std::streamoff>(fileSize - tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    if (!in) return Fail(error, "cannot be read");
    for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
        const size_t size = PageSize(tail.data() + at, tail.size() - at);
        if (!size || U32(tail.data() + at + 14) != serial) continue;
        const int64_t granule = I64(tail.data() + at + 6);
        if (granule < 0) continue;  // -1: no packet ends on this page
        seconds = static_cast<double>(granule) / rate;
        return true;
    }
    return Fail(error, "no page gives the end of the sound");
}

}  // namespace engine
