/*
 * Turns a series of RGB pictures into an MP4 clip through FFmpeg. The constructor opens the
 * encoder and the file and writes the header; each added picture is converted to YUV and sent to
 * the encoder, and the packets that come out are drained into the file; finishing flushes the
 * encoder and writes the trailer. The FFmpeg objects belong to one Encoder, whose destructor also
 * frees a half-built set when the constructor throws.
 */
#include "platform/video/ffmpeg/VideoClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>
#include <string>

namespace platform {

namespace {
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg reports failure with negative codes, so zero and positive results pass;
// avformat_write_header, for one, can return 1 on success.
void Check(int code, const std::string& what) {
    if (code < 0) {
        throw std::runtime_error(what + ": " + ErrorText(code));
    }
}
} // namespace

struct VideoClipWriter::Encoder {
    std::string path;
    VideoClipSettings settings;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int frames = 0;
    bool finished = false;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // Runs on a partly filled Encoder too, since the FFmpeg free functions used here accept null.
    // The file handle is closed before the format context, because only the context points to it.
    ~Encoder() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Takes packets until the encoder has none ready. EAGAIN means it wants another frame first,
    // and EOF comes once Finish has flushed it; both are normal ends. One packet object serves
    // every round, because av_interleaved_write_frame takes over its data and leaves it blank.
    void Drain() {
        for (;;) {
            const int code = avcodec_receive_packet(codec, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
                return;
            }
            Check(code, "Could not encode a frame of " + path);
            // The encoder counts in frames, but the muxer may pick a finer stream time base while
            // writing the header. With 30 frames a second and a stream base of 1/15360, frame 1
            // moves from timestamp 1 to 512.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "Could not write " + path);
        }
    }
};

VideoClipWriter::VideoClipWriter(const std::filesystem::path& path, const VideoClipSettings& settings)
    : _encoder(std::make_unique<Encoder>()) {
    Encoder& e = *_encoder;
    e.path = path.string();
    e.settings = settings;
    // YUV420P stores colour at half the width and height, so 640 × 360 needs colour planes of 320
    // × 180, and odd sizes would not halve evenly.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 != 0 || settings.height % 2 != 0) {
        throw std::invalid_argument("A clip's width and height must be even and positive");
    }
    // This level holds for the whole process, not just for this writer.
    av_log_set_level(AV_LOG_QUIET); // failures come back as exceptions with the library's reason
    Check(avformat_alloc_output_context2(&e.format, nullptr, "mp4", e.path.c_str()), "Could not start " + e.path);
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (mpeg4 == nullptr) {
        throw std::runtime_error("This FFmpeg has no MPEG-4 encoder");
    }
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(mpeg4);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (e.stream == nullptr || e.codec == nullptr || e.frame == nullptr || e.packet == nullptr) {
        throw std::runtime_error("Out of memory starting " + e.path);
    }
    e.codec->width = settings.width;
    e.codec->height = settings.height;
    e.codec->time_base = AVRational{1, settings.framesPerSecond};
    e.codec->framerate = AVRational{settings.framesPerSecond, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = settings.keyFrameInterval;
    e.codec->max_b_frames = 0;
    e.codec->thread_count = 1;
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag the quantiser is given in lambda units: FF_QP2LAMBDA is 118, so
    // quantiser 10 becomes 1180.
    e.codec->global_quality = FF_QP2LAMBDA * settings.quantiser;
    // MP4 keeps the codec's setup data in the file header. The flag must be set before
    // avcodec_open2, which produces that data for the next step to copy to the stream.
    if ((e.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    Check(avcodec_open2(e.codec, mpeg4, nullptr), "Could not open the MPEG-4 encoder for " + e.path);
    Check(avcodec_parameters_from_context(e.stream->codecpar, e.codec), "Could not set up " + e.path);
    e.stream->time_base = e.codec->time_base;
    e.stream->avg_frame_rate = e.codec->framerate;
    Check(avio_open(&e.format->pb, e.path.c_str(), AVIO_FLAG_WRITE), "Could not create " + e.path);
    // The index first: the clip plays as it streams in, and a cut-off file loses frames, which
    // opening notices, rather than only its index.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    // The result is kept and checked only after the options are freed, since a throw here would
    // otherwise leak them.
    const int header = avformat_write_header(e.format, &options);
    av_dict_free(&options);
    Check(header, "Could not write the header of " + e.path);

    e.frame->format = e.codec->pix_fmt;
    e.frame->width = settings.width;
    e.frame->height = settings.height;
    Check(av_frame_get_buffer(e.frame, 0), "Out of memory for " + e.path);
    e.scaler =
        sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGB24, settings.width, settings.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (e.scaler == nullptr) {
        throw std::runtime_error("No colour converter for " + e.path);
    }
}

VideoClipWriter::~VideoClipWriter() {
    if (_encoder && !_encoder->finished) {
        try {
            Finish();
        } catch (const std::exception&) {
            // Nothing to tell from a destructor; Finish is where errors are reported.
        }
    }
}

void VideoClipWriter::AddRgbFrame(std::span<const std::uint8_t> rgb) {
    Encoder& e = *_encoder;
    const auto expected = static_cast<std::size_t>(e.settings.width) * static_cast<std::size_t>(e.settings.height) * 3;
    if (rgb.size() != expected) {
        throw std::invalid_argument("A frame of " + e.path + " has " + std::to_string(rgb.size()) + " bytes, not " +
                                    std::to_string(expected));
    }
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before new pixels overwrite it.
    Check(av_frame_make_writable(e.frame), "Out of memory for " + e.path);
    const std::uint8_t* planes[1] = {rgb.data()};
    const int strides[1] = {e.settings.width * 3};
    sws_scale(e.scaler, planes, strides, 0, e.settings.height, e.frame->data, e.frame->linesize);
    e.frame->pts = e.frames++;
    e.frame->quality = e.codec->global_quality; // a fixed quantiser is read from each frame
    Check(avcodec_send_frame(e.codec, e.frame), "Could not encode a frame of " + e.path);
    e.Drain();
}

void VideoClipWriter::Finish() {
    Encoder& e = *_encoder;
    if (e.finished) {
        return;
    }
    // Set before the work, so that after a failed Finish the destructor does not try to flush and
    // write the trailer again.
    e.finished = true;
    Check(avcodec_send_frame(e.codec, nullptr), "Could not finish " + e.path);
    e.Drain();
    Check(av_write_trailer(e.format), "Could not finish " + e.path);
    Check(avio_closep(&e.format->pb), "Could not close " + e.path);
}

int VideoClipWriter::FramesWritten() const { return _encoder->frames; }

} // namespace platform
