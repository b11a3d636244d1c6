#include "engine/video/TheoraVideo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include "engine/platform/linux/Files.h"

namespace engine {

// Owns the file and all library state, so that swapping one pointer replaces the whole decoding
// position.
struct TheoraVideo::Impl {
    std::ifstream in;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    // True once stream holds a real stream; until then it must be neither read nor cleared.
    bool streamReady = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    ogg_packet pending{};
    bool hasPending = false;

    Impl() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Impl() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamReady) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    // Feeds the next block of the file to the page reader; false at the end of the file.
    bool Feed() {
        constexpr long kBlock = 16384;
        char* buffer = ogg_sync_buffer(&sync, kBlock);
        in.read(buffer, kBlock);
        const std::streamsize got = in.gcount();
        ogg_sync_wrote(&sync, static_cast<long>(got));
        return got > 0;
    }
    // The next page of the Theora stream (pages of other streams are skipped).
    bool NextPage(ogg_page& page) {
        while (true) {
            const int r = ogg_sync_pageout(&sync, &page);
            if (r == 1) {
                // Until the Theora stream is chosen, pages of every stream pass, because
                // ReadHeaders has to examine them.
                if (!streamReady) return true;
                if (ogg_page_serialno(&page) == stream.serialno) return true;
                continue;
            }
            if (!Feed()) return false;
        }
    }
};

TheoraVideo::TheoraVideo(const std::filesystem::path& file) : file_(file), impl_(std::make_unique<Impl>()) {
    // Only a regular file: a FIFO at the path would block the frame that opens it.
    if (const os::RegularFile probe(file_); !probe.Ok()) {
        error_ = "cannot open " + file_.string() + (probe.Why().empty() ? "" : " (" + probe.Why() + ")");
        return;
    }
    impl_->in.open(file_, std::ios::binary);
    if (!impl_->in) {
        error_ = "cannot open " + file_.string();
        return;
    }
    if (!ReadHeaders()) {
        if (error_.empty()) error_ = file_.string() + " holds no Theora video";
        return;
    }
}

TheoraVideo::~TheoraVideo() = default;

bool TheoraVideo::ReadHeaders() {
    Impl& d = *impl_;
    ogg_page page;
    ogg_packet packet;
    int headers = 0;
    // The first pages start the logical streams; the Theora one is the one whose first packet
    // decodes as a Theora header.
    while (headers == 0) {
        if (!d.NextPage(page)) return false;
        if (!ogg_page_bos(&page)) break;
        ogg_stream_state probe;
        ogg_stream_init(&probe, ogg_page_serialno(&page));
        ogg_stream_pagein(&probe, &page);
        if (ogg_stream_packetout(&probe, &packet) == 1 &&
            th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) > 0) {
            d.stream = probe;
            d.streamReady = true;
            headers = 1;
        } else {
            ogg_stream_clear(&probe);
        }
    }
    if (!d.streamReady) return false;
    while (headers < 3) {
        const int r = ogg_stream_packetout(&d.stream, &packet);
        if (r == 1) {
            const int h = th_decode_headerin(&d.info, &d.comment, &d.setup, &packet);
            if (h < 0) {
                error_ = file_.string() + ": a damaged Theora header";
                return false;
            }
            if (h == 0) {  // the first picture packet: keep it for decoding
                d.pending = packet;
                d.hasPending = true;
                break;
            }
            ++headers;
            continue;
        }
        if (!d.NextPage(page)) {
            error_ = file_.string() + ": the Theora headers are cut short";
            return false;
        }
        ogg_stream_pagein(&d.stream, &page);
    }
    // The decoder holds several frames of the declared size: a header asking for more than any
    // screen shows is refused before it allocates them.
    const uint64_t w = d.info.frame_width, h = d.info.frame_height;
    if (w == 0 || h == 0 || std::max(w, h) > kMostSide || w * h > kMostPixels) {
        error_ = file_.string() + ": a video frame of " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels is larger than a screen needs (at most " + std::to_string(kMostSide) + " x " +
                 std::to_string(kMostPixels / kMostSide) + ")";
        return false;
    }
    if (d.info.pixel_fmt != TH_PF_420) {
        error_ = file_.string() + ": only 4:2:0 pictures are supported";
        return false;
    }
    d.decoder = th_decode_alloc(&d.info, d.setup);
    if (!d.decoder) {
        error_ = file_.string() + ": the Theora decoder could not start";
        return false;
    }
    fps_ = d.info.fps_denominator ? static_cast<double>(d.info.fps_numerator) / d.info.fps_denominator : 25;
    width_ = static_cast<int>(d.info.pic_width) & ~1;
    height_ = static_cast<int>(d.info.pic_height) & ~1;
    return true;
}

bool TheoraVideo::NextPacket(void* out) {
    Impl& d = *impl_;
    auto* packet = static_cast<ogg_packet*>(out);
    if (d.hasPending) {
        *packet = d.pending;
        d.hasPending = false;
        return true;
    }
    ogg_page page;
    // A page can hold several packets and a packet can span pages, so packets already buffered are
    // used up before another page is read. The packet points into the stream's memory and has to
    // be decoded before the next call.
    while (ogg_stream_packetout(&d.stream, packet) != 1) {
        if (!d.NextPage(page)) return false;
        ogg_stream_pagein(&d.stream, &page);
    }
    return true;
}

bool TheoraVideo::DecodeOne() {
    ogg_packet packet;
    if (!NextPacket(&packet)) return false;
    ogg_int64_t granule = 0;
    const int r = th_decode_packetin(impl_->decoder, &packet, &granule);
    // Frames the encoder left out (a still screen) are skipped in the count by the granule.
    const ogg_int64_t index = granule > 0 ? th_granule_frame(impl_->decoder, granule) : -1;
    // The number rises with every packet, which lets the loop in FrameAt finish. After frame 4, an
    // index of 7 jumps to 7, while 4 or -1 gives 5.
    frame_.number = index > frame_.number ? index : frame_.number + 1;
    // TH_DUPFRAME repeats the picture already held; a damaged packet keeps it too.
    if (r == 0) CopyFrame();
    return true;
}

void TheoraVideo::CopyFrame() {
    th_ycbcr_buffer planes;
    // The planes point into the decoder's own memory, so the picture is copied out to outlast the
    // next decode.
    th_decode_ycbcr_out(impl_->decoder, planes);
    const th_info& info = impl_->info;
    frame_.width = width_;
    frame_.height = height_;
    frame_.y.resize(static_cast<size_t>(width_) * height_);
    frame_.u.resize(static_cast<size_t>(width_ / 2) * (height_ / 2));
    frame_.v.resize(frame_.u.size());
    // Copies row by row because a plane's stride can differ from the visible width, and may be
    // negative in Theora; the signed offset allows for that.
    auto copy = [](const th_img_plane& p, int x0, int y0, int w, int h, uint8_t* dst) {
        for (int row = 0; row < h; ++row)
            std::memcpy(dst + static_cast<size_t>(row) * w, p.data + static_cast<ptrdiff_t>(y0 + row) * p.stride + x0,
                        static_cast<size_t>(w));
    };
    // The visible picture can start inside a larger coded frame; its offset is halved for the
    // colour planes.
    const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
    copy(planes[0], px, py, width_, height_, frame_.y.data());
    copy(planes[1], px / 2, py / 2, width_ / 2, height_ / 2, frame_.u.data());
    copy(planes[2], px / 2, py / 2, width_ / 2, height_ / 2, frame_.v.data());
}

const VideoFrame& TheoraVideo::FrameAt(double seconds) {
    if (!Ok()) return frame_;
    // At 25 frames per second, 0.99 s gives 24.75 and so frame 24; negative times give frame 0.
    const int64_t want = std::max<int64_t>(0, static_cast<int64_t>(std::floor(seconds * fps_)));
    if (want < frame_.number) {
        // Back to the start: a fresh decoder on the same file.
        TheoraVideo fresh(file_);
        if (!fresh.Ok()) return frame_;
        // The old state moves into the temporary object, which frees it on leaving this block.
        // Until this swap nothing has changed, so a failed reopening keeps the current picture and
        // position.
        std::swap(impl_, fresh.impl_);
        frame_.number = -1;
        ended_ = false;
    }
    while (!ended_ && frame_.number < want)
        if (!DecodeOne()) ended_ = true;
    // The caller gets a reference to the one frame held here, which a later call may overwrite.
    return frame_;
}

}  // namespace engine
