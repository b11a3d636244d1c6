/*
 * Writes a 44-byte RIFF header, then the clip's samples and zero padding, through small helpers
 * that append to one byte vector. The data size is computed up front from samples plus padding, so
 * no header field is patched later.
 */
#include "engine/audio/WavEncoder.h"

namespace engine {

namespace {
// Low byte first whatever the host's byte order, as RIFF requires: 0x01020304 is appended as 04 03
// 02 01.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip, float trailingSilenceSeconds) {
    const size_t frames = clip.samples ? clip.samples->size() : 0;
    const int rate = clip.sampleRate > 0 ? clip.sampleRate : 22050;
    const size_t pad = trailingSilenceSeconds > 0 ? static_cast<size_t>(trailingSilenceSeconds * static_cast<float>(rate)) : 0;
    // Two bytes per mono sample: 100 frames with 0.01 s of padding at 22050 Hz give a pad of 220
    // and 640 data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>((frames + pad) * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (size_t i = 0; i < frames; ++i) Put16(b, static_cast<uint16_t>((*clip.samples)[i]));
    b.resize(b.size() + pad * 2, 0);
    return b;
}

}  // namespace engine
