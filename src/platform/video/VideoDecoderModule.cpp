/*
 * Finds the decoder library on disk, checks the function table it exports, and wraps both in a
 * shared object whose destructor unloads the library. ForThisProcess keeps one result in a static,
 * either from Load over the installed folders or from a linked table. The table belongs to the
 * library, so whoever calls through it must hold the shared pointer until done.
 */
#include "platform/video/VideoDecoderModule.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/paths/InstalledFiles.h"

namespace platform {

namespace {

// dlerror gives null when no error is pending, and a std::string cannot be built from null.
std::string LoaderError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown reason";
}

} // namespace

VideoDecoderModule::VideoDecoderModule(Key, void* handle, const ZelvoriaClipDecoder& decoder,
                                       std::filesystem::path file)
    : _handle(handle), _decoder(&decoder), _file(std::move(file)) {}

VideoDecoderModule::~VideoDecoderModule() {
    if (_handle != nullptr) {
        dlclose(_handle);
    }
}

VideoDecoderModuleLoad VideoDecoderModule::Load(const std::vector<std::filesystem::path>& folders) {
    std::string tried;
    for (const std::filesystem::path& folder : folders) {
        if (!folder.is_absolute()) {
            continue;
        }
        const std::filesystem::path file = folder / kFileName;
        // With an error_code, a folder that cannot be examined counts as having no file instead of
        // throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            tried += (tried.empty() ? "" : ", ") + folder.string();
            continue;
        }
        // RTLD_LOCAL: FFmpeg's symbols stay the module's own.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return {nullptr, "the video decoder " + file.string() + " cannot be loaded: " + LoaderError()};
        }
        auto entry = reinterpret_cast<ZelvoriaClipDecoderEntry>(dlsym(handle, ZELVORIA_CLIP_DECODER_ENTRY));
        const ZelvoriaClipDecoder* decoder = entry != nullptr ? entry() : nullptr;
        // The size may be larger than this game's struct: members added at the end leave the known
        // ones in place. A smaller table would lack functions the game calls.
        if (decoder == nullptr || decoder->version != ZELVORIA_CLIP_DECODER_VERSION ||
            decoder->size < sizeof(ZelvoriaClipDecoder)) {
            // The message below is built from this game's own constants, since the table may be
            // unmapped once the library is closed.
            dlclose(handle);
            return {nullptr, "the video decoder " + file.string() + " is not one this game can use (it has no " +
                                 ZELVORIA_CLIP_DECODER_ENTRY + " of version " +
                                 std::to_string(ZELVORIA_CLIP_DECODER_VERSION) + "): reinstall the game"};
        }
        return {std::make_shared<const VideoDecoderModule>(Key{}, handle, *decoder, file), {}};
    }
    return {nullptr, std::string("the video decoder ") + kFileName + " is in none of the game's folders (tried " +
                         (tried.empty() ? "none" : tried) + "): reinstall the game"};
}

std::shared_ptr<const VideoDecoderModule> VideoDecoderModule::Linked(const ZelvoriaClipDecoder& decoder) {
    return std::make_shared<const VideoDecoderModule>(Key{}, nullptr, decoder, std::filesystem::path());
}

// A static local is initialised once even when two threads arrive together: the second waits, then
// gets the same result.
const VideoDecoderModuleLoad& VideoDecoderModule::ForThisProcess() {
#if defined(ZELVORIA_LINKED_CLIP_DECODER)
    // A browser page loads no modules: the web build links the decoder in (cmake/Web.cmake).
    static const VideoDecoderModuleLoad linked{Linked(*zelvoria_clip_decoder_v1()), {}};
    return linked;
#endif
    // Looked for once, on the thread that opens the first clip; later clips share the answer (a clip
    // refused for want of it says why in its own line).
    static const VideoDecoderModuleLoad loaded = Load(InstalledFilesLocator::ModuleFoldersForThisProcess());
    return loaded;
}

} // namespace platform
