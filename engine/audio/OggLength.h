// The length of an Ogg Vorbis file read from its pages alone, without decoding it: a device-less
// run still knows how long a soundtrack lasts, so what waits on it waits the right time.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Seconds of sound in an Ogg Vorbis file: the last page's sample position over the rate in the
// first page's identification header. False with the reason for anything else.
bool OggVorbisSeconds(const std::filesystem::path& file, double& seconds, std::string* error = nullptr);

}  // namespace engine
