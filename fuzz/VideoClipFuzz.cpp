// A clip file as the game might find it among its resources: any bytes at all. Opening it may only
// give a clip or say why not; a clip that opens plays every frame to its end and back.

#include "platform/video/VideoClip.h"
#include "platform/video/VideoDecoderModule.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder is linked into this target, as the module the game loads is built from it.
    static const auto decoder = platform::VideoDecoderModule::Linked(*zelvoria_clip_decoder_v1());
    platform::VideoClipOpenResult opened =
        platform::VideoClip::Open(std::vector<std::uint8_t>(data, data + size), decoder);
    if (!opened.clip) {
        return 0;
    }
    std::vector<std::uint8_t> rgba;
    while (opened.clip->DecodeNext(rgba)) {
    }
    opened.clip->Rewind();
    static_cast<void>(opened.clip->SkipNext());
    return 0;
}
