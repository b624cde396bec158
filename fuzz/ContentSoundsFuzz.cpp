// content/sounds.json as a designer might write it: any text at all. Reading it may only give the
// content or refuse with a ContentError that says where and why.

#include "scene/content/ContentError.h"
#include "scene/content/SoundCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        static_cast<void>(zelvoria::SoundCatalogue::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                          "content/sounds.json"));
    } catch (const zelvoria::ContentError&) {
    }
    return 0;
}
