#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class VideoClip;
class VideoDecoderModule;

// What opening a clip gave: the clip, or why it cannot be played.
struct VideoClipOpenResult {
    std::unique_ptr<VideoClip> clip;
    std::string error; // empty when `clip` is set
};

// A video clip held in memory and decoded frame by frame into RGBA pictures of its own size.
// Opening reads the whole clip once, so a clip that opens is known to play to its end: a
// truncated file, a frame that does not decode or bytes that are no video are refused at open.
// One thread at a time; the clip may be handed from one thread to another.
class VideoClip {
public:
    // Any container and codec the system's FFmpeg libraries read; the game's clips are MPEG-4
    // part 2 in MP4. Decoded by the game's video decoder module, loaded by the first clip opened;
    // without it every clip is refused with the reason. Never throws for bad bytes: the result
    // says what is wrong with them.
    [[nodiscard]] static VideoClipOpenResult Open(std::vector<std::uint8_t> bytes);
    // The same through the decoder given (null: refused as having none).
    [[nodiscard]] static VideoClipOpenResult Open(std::vector<std::uint8_t> bytes,
                                                  std::shared_ptr<const VideoDecoderModule> decoder);
    // The file's bytes, then Open; a missing or unreadable file is an error like any other.
    [[nodiscard]] static VideoClipOpenResult OpenFile(const std::string& path);

    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] double FrameRate() const; // frames per second
    [[nodiscard]] int FrameCount() const;
    [[nodiscard]] double Length() const; // seconds: FrameCount() / FrameRate()

    // Index of the frame the next DecodeNext or SkipNext gives; FrameCount() at the end.
    [[nodiscard]] int NextFrameIndex() const;
    // The next frame as RGBA, rows top to bottom, Width() × Height() × 4 bytes; false at the end
    // (or, for a clip that changed under us, when a frame fails to decode).
    bool DecodeNext(std::vector<std::uint8_t>& rgba);
    // Decodes the next frame without converting it, to catch up.
    bool SkipNext();
    // Back to the first frame.
    void Rewind();

private:
    struct Decoder;
    explicit VideoClip(std::unique_ptr<Decoder> decoder);
    std::unique_ptr<Decoder> _decoder;
};

} // namespace platform
