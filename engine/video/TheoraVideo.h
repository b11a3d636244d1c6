// Decodes an Ogg Theora video file frame by frame (libtheora with libogg: small, quick to open,
// and what Debian's encoder writes with libtheora). Only forward decoding: a return to the start
// reopens the file. Frames come out as planar 4:2:0 YUV, which the window backend uploads as is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct VideoFrame {
    int width = 0, height = 0;        // of the luma plane
    std::vector<uint8_t> y, u, v;     // tightly packed: width x height, then two (width/2) x (height/2)
    int64_t number = -1;              // frames decoded since the start; -1 before the first
};

class TheoraVideo {
public:
    // The largest frame taken: a 4K screen's, either way up.
    static constexpr uint64_t kMostSide = 3840;
    static constexpr uint64_t kMostPixels = 3840 * 2160;

    // Opens the file and reads its headers; on failure Ok() is false and Error() says why.
    explicit TheoraVideo(const std::filesystem::path& file);
    ~TheoraVideo();
    TheoraVideo(const TheoraVideo&) = delete;
    TheoraVideo& operator=(const TheoraVideo&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    double FramesPerSecond() const { return fps_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Decodes forward to the frame shown at `seconds` from the start and returns it (the last
    // frame once the video has ended). Asking for an earlier time than the last one reopens.
    const VideoFrame& FrameAt(double seconds);

private:
    struct Impl;
    bool ReadHeaders();
    bool NextPacket(void* packet);
    bool DecodeOne();
    void CopyFrame();
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    double fps_ = 0;
    int width_ = 0, height_ = 0;
    VideoFrame frame_;
    bool ended_ = false;
};

}  // namespace engine
