#include "platform/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace platform {

namespace {

// Bounds for bytes from anywhere: the game's clips are far inside them.
constexpr int kLargestSide = 4096;
constexpr int kMostFrames = 100000;
constexpr int kIoBufferSize = 32 * 1024;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void QuietLibraries() {
    // The libraries' own chatter goes nowhere: the game writes one line of its own per clip.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

struct MemoryReader {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::size_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const std::size_t left = self->bytes->size() - self->position;
        const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(size, 0)));
        if (count == 0) {
            return AVERROR_EOF;
        }
        std::memcpy(buffer, self->bytes->data() + self->position, count);
        self->position += count;
        return static_cast<int>(count);
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes->size());
        if ((whence & AVSEEK_SIZE) != 0) {
            return size;
        }
        std::int64_t target = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = static_cast<std::int64_t>(self->position) + offset; break;
        case SEEK_END: target = size + offset; break;
        default: return AVERROR(EINVAL);
        }
        if (target < 0 || target > size) {
            return AVERROR(EINVAL);
        }
        self->position = static_cast<std::size_t>(target);
        return target;
    }
};

} // namespace

// One pass through the clip: demuxer, decoder and converter over the bytes in memory.
struct VideoClip::Decoder {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int frameCount = 0; // known after the checking pass
    int nextFrame = 0;
    bool draining = false;
    bool finished = false;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { Close(); }

    void Close() {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Empty on success, else why the bytes cannot be played.
    std::string Start() {
        Close();
        reader = MemoryReader{bytes, 0};
        nextFrame = 0;
        draining = false;
        finished = false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        if (buffer == nullptr) {
            return "out of memory";
        }
        io = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
        if (io == nullptr) {
            av_free(buffer);
            return "out of memory";
        }
        format = avformat_alloc_context();
        if (format == nullptr) {
            return "out of memory";
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (const int code = avformat_open_input(&format, nullptr, nullptr, nullptr); code < 0) {
            // avformat_open_input frees the context on failure.
            return "not a video file (" + ErrorText(code) + ")";
        }
        if (const int code = avformat_find_stream_info(format, nullptr); code < 0) {
            return "no readable stream (" + ErrorText(code) + ")";
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || decoder == nullptr) {
            return "no video stream that can be decoded";
        }
        const AVStream* video = format->streams[stream];
        width = video->codecpar->width;
        height = video->codecpar->height;
        if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
            return "unusable picture size " + std::to_string(width) + "x" + std::to_string(height);
        }
        AVRational rate = video->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0) {
            rate = video->r_frame_rate;
        }
        frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        if (!(frameRate > 0 && frameRate <= 1000)) {
            return "no usable frame rate";
        }
        codec = avcodec_alloc_context3(decoder);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (codec == nullptr || packet == nullptr || frame == nullptr) {
            return "out of memory";
        }
        if (const int code = avcodec_parameters_to_context(codec, video->codecpar); code < 0) {
            return "decoder settings refused (" + ErrorText(code) + ")";
        }
        codec->thread_count = 1; // the same pictures on every machine
        codec->flags |= AV_CODEC_FLAG_BITEXACT;
        if (const int code = avcodec_open2(codec, decoder, nullptr); code < 0) {
            return "decoder would not open (" + ErrorText(code) + ")";
        }
        return {};
    }

    // The next decoded picture into `frame`; empty on success, "end" at the end, else the fault.
    std::string Next() {
        while (true) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                if (frame->width != width || frame->height != height) {
                    return "the picture size changes inside the clip";
                }
                ++nextFrame;
                return {};
            }
            if (received == AVERROR_EOF) {
                finished = true;
                return "end";
            }
            if (received != AVERROR(EAGAIN)) {
                return "frame " + std::to_string(nextFrame) + " does not decode (" + ErrorText(received) + ")";
            }
            if (draining) {
                finished = true;
                return "end";
            }
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0) {
                return "the clip breaks off (" + ErrorText(read) + ")";
            }
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            if ((packet->flags & AV_PKT_FLAG_CORRUPT) != 0) {
                av_packet_unref(packet);
                return "frame " + std::to_string(nextFrame) + " is cut short";
            }
            const int sent = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                return "frame " + std::to_string(nextFrame) + " does not decode (" + ErrorText(sent) + ")";
            }
        }
    }

    bool Convert(std::vector<std::uint8_t>& rgba) {
        scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr,
                                      nullptr);
        if (scaler == nullptr) {
            return false;
        }
        rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        return sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, strides) == height;
    }
};

VideoClip::VideoClip(std::unique_ptr<Decoder> decoder) : _decoder(std::move(decoder)) {}

VideoClip::~VideoClip() = default;

VideoClipOpenResult VideoClip::Open(std::vector<std::uint8_t> bytes) {
    QuietLibraries();
    if (bytes.empty()) {
        return {nullptr, "the file is empty"};
    }
    auto decoder = std::make_unique<Decoder>();
    decoder->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    if (std::string error = decoder->Start(); !error.empty()) {
        return {nullptr, error};
    }
    // The whole clip once: every frame must decode, and as many as the file says it holds.
    const std::int64_t declared = decoder->format->streams[decoder->stream]->nb_frames;
    int frames = 0;
    for (;;) {
        std::string step = decoder->Next();
        if (step == "end") {
            break;
        }
        if (!step.empty()) {
            return {nullptr, step};
        }
        if (++frames > kMostFrames) {
            return {nullptr, "more than " + std::to_string(kMostFrames) + " frames"};
        }
    }
    if (frames == 0) {
        return {nullptr, "no frame decodes"};
    }
    if (declared > 0 && declared != frames) {
        return {nullptr, "the clip breaks off: " + std::to_string(frames) + " of " + std::to_string(declared) +
                             " frames decode"};
    }
    if (std::string error = decoder->Start(); !error.empty()) {
        return {nullptr, error};
    }
    decoder->frameCount = frames;
    return {std::unique_ptr<VideoClip>(new VideoClip(std::move(decoder))), {}};
}

VideoClipOpenResult VideoClip::OpenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {nullptr, "the file is missing or cannot be read"};
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return {nullptr, "the file cannot be read"};
    }
    return Open(std::move(bytes));
}

int VideoClip::Width() const { return _decoder->width; }
int VideoClip::Height() const { return _decoder->height; }
double VideoClip::FrameRate() const { return _decoder->frameRate; }
int VideoClip::FrameCount() const { return _decoder->frameCount; }
double VideoClip::Length() const { return static_cast<double>(_decoder->frameCount) / _decoder->frameRate; }
int VideoClip::NextFrameIndex() const { return _decoder->nextFrame; }

bool VideoClip::DecodeNext(std::vector<std::uint8_t>& rgba) {
    if (_decoder->finished || _decoder->codec == nullptr || !_decoder->Next().empty()) {
        return false;
    }
    return _decoder->Convert(rgba);
}

bool VideoClip::SkipNext() { return !_decoder->finished && _decoder->codec != nullptr && _decoder->Next().empty(); }

void VideoClip::Rewind() {
    // A fresh pass over the same bytes: cheaper to get right than seeking in every container.
    if (!_decoder->Start().empty()) {
        _decoder->finished = true;
    }
}

} // namespace platform
