/*
 * Turns a file or a block of bytes into a clip by way of the decoder module's C function table.
 * OpenFile reads the whole file and hands it to Open, which finds the process's module and passes
 * both to the second Open, where the table checks the bytes. The resulting Decoder keeps module,
 * bytes and C handle together, and the remaining methods forward to the table or read the info
 * stored at opening.
 */
#include "platform/video/VideoClip.h"

#include <array>
#include <fstream>
#include <iterator>

#include "platform/video/VideoDecoderModule.h"

namespace platform {

// The module's clip over the bytes it reads in place, which live here as long as it does.
struct VideoClip::Decoder {
    std::shared_ptr<const VideoDecoderModule> module;
    std::vector<std::uint8_t> bytes;
    ZelvoriaClip* clip = nullptr;
    ZelvoriaClipInfo info{};

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    // Runs before the members are destroyed, so the module is still loaded and the bytes still
    // there when the table closes its clip. The handle is null when opening was refused.
    ~Decoder() {
        if (clip != nullptr) {
            module->Decoder().close(clip);
        }
    }
};

VideoClip::VideoClip(std::unique_ptr<Decoder> decoder) : _decoder(std::move(decoder)) {}

// Defined here because the unique_ptr needs the full Decoder type, which the header only declares.
VideoClip::~VideoClip() = default;

VideoClipOpenResult VideoClip::Open(std::vector<std::uint8_t> bytes) {
    const VideoDecoderModuleLoad& loaded = VideoDecoderModule::ForThisProcess();
    if (!loaded.module) {
        return {nullptr, loaded.error};
    }
    return Open(std::move(bytes), loaded.module);
}

VideoClipOpenResult VideoClip::Open(std::vector<std::uint8_t> bytes,
                                    std::shared_ptr<const VideoDecoderModule> decoder) {
    if (!decoder) {
        return {nullptr, "no video decoder"};
    }
    if (bytes.empty()) {
        return {nullptr, "the file is empty"};
    }
    auto opened = std::make_unique<Decoder>();
    opened->module = std::move(decoder);
    // Moved into their final place before the table gets their address, because the decoder keeps
    // that pointer for as long as the clip is open.
    opened->bytes = std::move(bytes);
    const ZelvoriaClipDecoder& table = opened->module->Decoder();
    std::array<char, 512> error{};
    opened->clip = table.open(opened->bytes.data(), opened->bytes.size(), error.data(), error.size());
    if (opened->clip == nullptr) {
        // A refusal without text still gets a reason, so the caller has something to log.
        return {nullptr, error[0] != '\0' ? std::string(error.data()) : std::string("the decoder refused it")};
    }
    table.info(opened->clip, &opened->info);
    // The constructor is private, so make_unique cannot reach it.
    return {std::unique_ptr<VideoClip>(new VideoClip(std::move(opened))), {}};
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

int VideoClip::Width() const { return _decoder->info.width; }
int VideoClip::Height() const { return _decoder->info.height; }
double VideoClip::FrameRate() const { return _decoder->info.frameRate; }
int VideoClip::FrameCount() const { return _decoder->info.frameCount; }
// In seconds: 50 frames at 25 per second last 2.
double VideoClip::Length() const { return static_cast<double>(FrameCount()) / FrameRate(); }
int VideoClip::NextFrameIndex() const { return _decoder->module->Decoder().nextFrameIndex(_decoder->clip); }

bool VideoClip::DecodeNext(std::vector<std::uint8_t>& rgba) {
    // Four bytes a pixel, so 640 by 360 needs 921600. A vector reused for the same clip already
    // has this size and is not reallocated.
    rgba.resize(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4);
    return _decoder->module->Decoder().decodeNext(_decoder->clip, rgba.data(), rgba.size()) != 0;
}

bool VideoClip::SkipNext() { return _decoder->module->Decoder().skipNext(_decoder->clip) != 0; }

void VideoClip::Rewind() { _decoder->module->Decoder().rewind(_decoder->clip); }

} // namespace platform
