#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/ClipDecoderInterface.h"

namespace platform {

class VideoDecoderModule;

// What looking for the decoder gave: the module, or why there is none.
struct VideoDecoderModuleLoad {
    std::shared_ptr<const VideoDecoderModule> module;
    std::string error; // empty when `module` is set
};

// The video decoder (zelvoria_video.so), loaded when the first clip is opened rather than linked, so
// a start that plays no clip never maps FFmpeg. It is only ever loaded from the game's own folders by
// an absolute path: never from the working folder nor through the library search path. Every clip
// holds the module it was opened with, which stays loaded while one is open.
class VideoDecoderModule {
    struct Key {}; // only the factories below make one
public:
    static constexpr const char* kFileName = "zelvoria_video.so";

    // The module file of the first of `folders` that holds one (relative folders are passed over).
    // A file there that does not load, or is not a decoder of this version, is an error naming it;
    // the folders after it are not tried.
    [[nodiscard]] static VideoDecoderModuleLoad Load(const std::vector<std::filesystem::path>& folders);
    // A decoder linked into this program (the fuzz target): nothing to load or unload.
    [[nodiscard]] static std::shared_ptr<const VideoDecoderModule> Linked(const ZelvoriaClipDecoder& decoder);
    // The module of this process, looked for in the game's own folders the first time it is asked for;
    // the answer, found or not, stands for the rest of the run.
    [[nodiscard]] static const VideoDecoderModuleLoad& ForThisProcess();

    VideoDecoderModule(Key, void* handle, const ZelvoriaClipDecoder& decoder, std::filesystem::path file);
    ~VideoDecoderModule();
    VideoDecoderModule(const VideoDecoderModule&) = delete;
    VideoDecoderModule& operator=(const VideoDecoderModule&) = delete;

    [[nodiscard]] const ZelvoriaClipDecoder& Decoder() const { return *_decoder; }
    // The file it was loaded from; empty for a linked decoder.
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    void* _handle;                       // dlopen's, or null for a linked decoder
    const ZelvoriaClipDecoder* _decoder; // the module's own table, alive while it is loaded
    std::filesystem::path _file;
};

} // namespace platform
