#pragma once
// Small clips written for a test: every frame a solid grey whose level tells the frame apart, with
// a red left half and a blue right half in the bottom quarter to show the channels' order.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/video/ffmpeg/VideoClipWriter.h"

namespace video_testing {

inline constexpr int kWidth = 64;
inline constexpr int kHeight = 48;
inline constexpr int kFramesPerSecond = 10;

// Grey level of frame `index`: far enough apart for a lossy codec to keep them distinct.
inline int GreyOf(int index) { return 20 + 10 * index; }

inline std::vector<std::uint8_t> FrameRgb(int index) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth * kHeight * 3));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* pixel = &rgb[static_cast<std::size_t>((y * kWidth + x) * 3)];
            if (y >= kHeight * 3 / 4) {
                const bool left = x < kWidth / 2;
                pixel[0] = left ? 220 : 20;
                pixel[1] = 20;
                pixel[2] = left ? 20 : 220;
            } else {
                pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(GreyOf(index));
            }
        }
    }
    return rgb;
}

inline void WriteClip(const std::filesystem::path& path, int frames) {
    platform::VideoClipSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framesPerSecond = kFramesPerSecond;
    settings.quantiser = 2;
    settings.keyFrameInterval = 8;
    platform::VideoClipWriter writer(path, settings);
    for (int i = 0; i < frames; ++i) {
        writer.AddRgbFrame(FrameRgb(i));
    }
    writer.Finish();
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Channel `c` of the pixel at (x, y) of an RGBA picture of the test clips' size.
inline int ChannelAt(const std::vector<std::uint8_t>& rgba, int x, int y, int c) {
    return rgba[static_cast<std::size_t>((y * kWidth + x) * 4 + c)];
}

} // namespace video_testing
