#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace platform {

struct VideoClipSettings {
    int width = 0;  // even
    int height = 0; // even
    int framesPerSecond = 30;
    // MPEG-4 quantiser, 2 (finest) to 31 (coarsest): a steady quality rather than a bit rate, so
    // the same pictures always make the same file.
    int quantiser = 10;
    int keyFrameInterval = 90;
};

// Writes an MPEG-4 part 2 clip in an MP4 file, which the FFmpeg libraries of any Debian machine
// both write and read. Everything that could differ between two runs is pinned (bit-exact
// flags, one thread, no encoder name or dates in the file), so the same pictures make the same
// bytes. Throws std::runtime_error when the file cannot be written.
class VideoClipWriter {
public:
    VideoClipWriter(const std::filesystem::path& path, const VideoClipSettings& settings);
    ~VideoClipWriter(); // finishes the file if Finish was not called (errors are then lost)
    VideoClipWriter(const VideoClipWriter&) = delete;
    VideoClipWriter& operator=(const VideoClipWriter&) = delete;

    // One picture of width × height, 3 bytes a pixel (RGB), rows top to bottom.
    void AddRgbFrame(std::span<const std::uint8_t> rgb);
    // Writes what the encoder still holds and the file's index.
    void Finish();

    [[nodiscard]] int FramesWritten() const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> _encoder;
};

} // namespace platform
