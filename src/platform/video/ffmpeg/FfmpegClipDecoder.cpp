// The video decoder module: clips read with the system's FFmpeg libraries behind the plain C table of
// platform/video/ClipDecoderInterface.h. Built as zelvoria_video.so, the one part of the game that
// links FFmpeg for playing; nothing may escape the table's functions (no exception, no C++ object).

#include "platform/video/ClipDecoderInterface.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Bounds for bytes from anywhere: the game's clips are far inside them.
constexpr int kLargestSide = 4096;
// Ends the checking pass on endless input; at 25 frames per second it allows 4000 seconds.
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
    // The level is global to the library and clips may open on several threads, so it is set just
    // once.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Lets FFmpeg read the bytes in memory as if they were a file. The position never passes size, so
// the subtraction in Read cannot wrap around.
struct MemoryReader {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int wanted) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const std::size_t left = self->size - self->position;
        // Gives what is left when less than wanted remains: of 70000 bytes, a request for 32768 at
        // position 65536 yields 4464, and the next one yields the end-of-file code. FFmpeg expects
        // that code rather than 0.
        const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(wanted, 0)));
        if (count == 0) {
            return AVERROR_EOF;
        }
        std::memcpy(buffer, self->bytes + self->position, count);
        self->position += count;
        return static_cast<int>(count);
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<std::int64_t>(self->size);
        // A question about the length, not a move, so the position stays.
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
        // Landing exactly on size is allowed and makes the next Read report the end. From the end
        // of 1000 bytes, an offset of -100 lands on 900 and an offset of 1 is refused.
        if (target < 0 || target > size) {
            return AVERROR(EINVAL);
        }
        self->position = static_cast<std::size_t>(target);
        return target;
    }
};

// One pass through the clip: demuxer, decoder and converter over the bytes in memory.
struct Decoder {
    // Borrowed, not copied: the caller keeps the bytes alive and unmoved until the clip is closed.
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // FFmpeg holds this member's address while the clip is open, one reason a Decoder cannot be
    // copied.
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
    // Counts the pictures given since the last Start, which makes it the index of the next one.
    int nextFrame = 0;
    // Set once the file has no more packets and the codec is only giving out pictures it held
    // back.
    bool draining = false;
    // No more pictures until the next Start; the table's functions check it before they call Next.
    bool finished = false;
    std::string fault; // what the last Step::Fault was

    Decoder(const std::uint8_t* data, std::size_t length) : bytes(data), size(length) {}
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { Close(); }

    // Safe to call at any stage of Start and more than once, as each pointer is null before it is
    // filled and after it is freed. The format context goes before io because it reads through it.
    void Close() {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io != nullptr) {
            // avformat_close_input leaves a caller's own io alone, so it is freed here. The buffer
            // is taken from io because FFmpeg may have replaced the one first given.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Empty on success, else why the bytes cannot be played.
    std::string Start() {
        // Start serves the first opening and every rewind, so it clears the previous pass first.
        // When it fails midway, what was already made waits for the next Close.
        Close();
        reader = MemoryReader{bytes, size, 0};
        nextFrame = 0;
        draining = false;
        finished = false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        if (buffer == nullptr) {
            return "out of memory";
        }
        // The 0 and the null callback make it read-only. Once this succeeds the buffer belongs to
        // the context, and only on failure is it freed separately.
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
        // Reads some packets ahead to fill in what the header leaves out, such as the frame rate.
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
        // Checked before any picture memory is sized from them. At the upper bound a picture takes
        // 4096 x 4096 x 4 = 67108864 bytes, which still fits an int.
        if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
            return "unusable picture size " + std::to_string(width) + "x" + std::to_string(height);
        }
        AVRational rate = video->avg_frame_rate;
        // The average rate may be unknown, and then the stream's base rate stands in. Rates are
        // fractions: 30000/1001 gives about 29.97.
        if (rate.num <= 0 || rate.den <= 0) {
            rate = video->r_frame_rate;
        }
        frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        // Written as a negation so that a value that is not a number would be refused too.
        if (!(frameRate > 0 && frameRate <= 1000)) {
            return "no usable frame rate";
        }
        codec = avcodec_alloc_context3(decoder);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (codec == nullptr || packet == nullptr || frame == nullptr) {
            return "out of memory";
        }
        // Has to come before avcodec_open2, since many codecs need the size and extra data from
        // the container to open.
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

    enum class Step { Frame, End, Fault };

    // The next decoded picture into `frame`; at a fault, `fault` says what it is.
    Step Next() {
        // Asks the codec for a picture first and feeds it a packet only when it wants more. One
        // packet need not give one picture: codecs that reorder frames hold some back, so several
        // packets may go in before the first comes out.
        while (true) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                // Callers size their buffers from the width and height reported at opening, so a
                // picture of another size cannot be delivered.
                if (frame->width != width || frame->height != height) {
                    return Fail("the picture size changes inside the clip");
                }
                ++nextFrame;
                return Step::Frame;
            }
            if (received == AVERROR_EOF) {
                finished = true;
                return Step::End;
            }
            if (received != AVERROR(EAGAIN)) {
                return Fail("frame " + std::to_string(nextFrame) + " does not decode (" + ErrorText(received) + ")");
            }
            if (draining) {
                finished = true;
                return Step::End;
            }
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                draining = true;
                // An empty packet tells the codec that the input is over. It then hands out the
                // pictures it still holds, and the loop goes on until it reports the end.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (read < 0) {
                return Fail("the clip breaks off (" + ErrorText(read) + ")");
            }
            if (packet->stream_index != stream) {
                // Packets of other streams, such as sound, are let go here, or each would keep its
                // data until the next read.
                av_packet_unref(packet);
                continue;
            }
            if ((packet->flags & AV_PKT_FLAG_CORRUPT) != 0) {
                av_packet_unref(packet);
                return Fail("frame " + std::to_string(nextFrame) + " is cut short");
            }
            const int sent = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                return Fail("frame " + std::to_string(nextFrame) + " does not decode (" + ErrorText(sent) + ")");
            }
        }
    }

    // Stores the reason and returns Fault, so Next can leave with a single statement. Check passes
    // the text on, while DecodeNext and SkipNext only report 0.
    Step Fail(std::string why) {
        fault = std::move(why);
        return Step::Fault;
    }

    bool Convert(std::uint8_t* rgba, std::size_t length) {
        // The length must match exactly, since sws_scale is given no buffer size and would write
        // past a shorter one.
        if (length != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            return false;
        }
        // Reuses the converter while size and pixel format stay the same and makes a new one if
        // the format changes. The size is equal on both sides, so only the colours are converted;
        // the flags ask for exact, repeatable results.
        scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr,
                                      nullptr);
        if (scaler == nullptr) {
            return false;
        }
        // RGBA is packed into one plane, so the other entries stay empty. A row of 640 pixels
        // takes 2560 bytes with no padding.
        std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        // sws_scale returns the number of rows written, and fewer than the full height counts as
        // failure.
        return sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, strides) == height;
    }

    // The whole clip once: every frame must decode, and as many as the file says it holds. Then back
    // at the start, ready to play.
    std::string Check() {
        if (std::string error = Start(); !error.empty()) {
            return error;
        }
        // Zero when the container does not say, and then the comparison below is left out. Read
        // now because the second Start replaces the format context.
        const std::int64_t declared = format->streams[stream]->nb_frames;
        int frames = 0;
        for (Step step = Next(); step != Step::End; step = Next()) {
            if (step == Step::Fault) {
                return fault;
            }
            // Exactly 100000 frames still pass; the next one is refused.
            if (++frames > kMostFrames) {
                return "more than " + std::to_string(kMostFrames) + " frames";
            }
        }
        if (frames == 0) {
            return "no frame decodes";
        }
        // Catches a file whose end is missing although every remaining frame decodes, for example
        // 180 of 250 declared.
        if (declared > 0 && declared != frames) {
            return "the clip breaks off: " + std::to_string(frames) + " of " + std::to_string(declared) +
                   " frames decode";
        }
        // The pass above used up the decoder, so it is built anew to stand at frame 0.
        if (std::string error = Start(); !error.empty()) {
            return error;
        }
        // Set only when everything passed. Start leaves it alone, so it survives each rewind.
        frameCount = frames;
        return {};
    }
};

} // namespace

// The table's clip is the decoder itself.
struct ZelvoriaClip {
    ZelvoriaClip(const std::uint8_t* bytes, std::size_t size) : decoder(bytes, size) {}
    Decoder decoder;
};

namespace {

Decoder& Of(ZelvoriaClip* clip) { return clip->decoder; }
const Decoder& Of(const ZelvoriaClip* clip) { return clip->decoder; }

// Cuts a text that is too long and always ends it with a zero: a 512 byte buffer takes at most 511
// characters. Without a buffer the reason is dropped.
void CopyError(const std::string& text, char* error, std::size_t errorSize) {
    if (error == nullptr || errorSize == 0) {
        return;
    }
    const std::size_t count = std::min(text.size(), errorSize - 1);
    std::memcpy(error, text.data(), count);
    error[count] = '\0';
}

ZelvoriaClip* Open(const std::uint8_t* bytes, std::size_t size, char* error, std::size_t errorSize) {
    // Exceptions must not cross the C table, so string and allocation failures become an ordinary
    // refusal.
    try {
        QuietLibraries();
        if (bytes == nullptr || size == 0) {
            CopyError("the file is empty", error, errorSize);
            return nullptr;
        }
        auto clip = std::make_unique<ZelvoriaClip>(bytes, size);
        // The unique_ptr frees the half-opened clip on each way out but the last.
        if (std::string reason = clip->decoder.Check(); !reason.empty()) {
            CopyError(reason, error, errorSize);
            return nullptr;
        }
        return clip.release(); // the game hands it back to Close
    } catch (const std::exception& fault) {
        CopyError(std::string("the decoder failed: ") + fault.what(), error, errorSize);
        return nullptr;
    }
}

// Takes back what Open released and deletes it on return; null is allowed.
void Close(ZelvoriaClip* clip) { std::unique_ptr<ZelvoriaClip> owned(clip); }

void Info(const ZelvoriaClip* clip, ZelvoriaClipInfo* info) {
    const Decoder& decoder = Of(clip);
    *info = ZelvoriaClipInfo{decoder.width, decoder.height, decoder.frameRate, decoder.frameCount};
}

int NextFrameIndex(const ZelvoriaClip* clip) { return Of(clip).nextFrame; }

int DecodeNext(ZelvoriaClip* clip, std::uint8_t* rgba, std::size_t size) {
    try {
        Decoder& decoder = Of(clip);
        // The order matters: a failed Rewind sets finished and may leave no codec, so Next must
        // not run then.
        if (decoder.finished || decoder.codec == nullptr || decoder.Next() != Decoder::Step::Frame) {
            return 0;
        }
        // Next has already counted the picture, so a failed conversion still moves the clip on by
        // one frame.
        return decoder.Convert(rgba, size) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Runs the same decoding step as DecodeNext, because later frames may depend on this one, and
// saves only the colour conversion.
int SkipNext(ZelvoriaClip* clip) {
    try {
        Decoder& decoder = Of(clip);
        return !decoder.finished && decoder.codec != nullptr && decoder.Next() == Decoder::Step::Frame ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void Rewind(ZelvoriaClip* clip) {
    // A fresh pass over the same bytes: cheaper to get right than seeking in every container.
    Decoder& decoder = Of(clip);
    try {
        if (!decoder.Start().empty()) {
            // Start may have stopped halfway, and this makes later calls return 0 instead of using
            // a codec that is not ready. The clip stays closed to playing until a later rewind
            // succeeds.
            decoder.finished = true;
        }
    } catch (const std::exception&) {
        decoder.finished = true;
    }
}

// Filled by position, so the functions must stand in the order in which the interface declares
// them.
constexpr ZelvoriaClipDecoder kDecoder = {ZELVORIA_CLIP_DECODER_VERSION,
                                          sizeof(ZelvoriaClipDecoder),
                                          Open,
                                          Close,
                                          Info,
                                          NextFrameIndex,
                                          DecodeNext,
                                          SkipNext,
                                          Rewind};

} // namespace

// C linkage keeps the name unmangled and the visibility attribute exports it, so dlsym can find it
// by its text. The table is a constant of this library, so the pointer holds only while the
// library stays loaded.
extern "C" __attribute__((visibility("default"))) const ZelvoriaClipDecoder* zelvoria_clip_decoder_v1(void) {
    return &kDecoder;
}
