/*
 * Turns a captured frame's flat colour bytes into values a test can compare: one pixel, whether
 * two colours match within a tolerance, and the extent of whatever stands out from a background.
 * The box search builds on the other two and visits each pixel once.
 */
#pragma once
// Reading a captured frame in tests: single pixels and the box that drawn pixels cover.

#include "engine/Render.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace testing_support {

using Rgb = std::array<int, 3>;

inline Rgb PixelAt(const engine::CapturedImage& image, int x, int y) {
    // Rows follow one another with three bytes a pixel and no padding: at width 400, x = 2 and y =
    // 1 start at byte 1206. The caller must keep x and y inside the image.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    for (std::size_t c = 0; c < 3; ++c) {
        // A difference equal to the tolerance still counts as near, and one channel beyond it is
        // enough to fail.
        if (std::abs(a[c] - b[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

struct Box {
    // Left 10 and right 12 make a width of 3 and a centre of 11. A default Box already covers one
    // pixel, so a frame with nothing drawn is told by the empty optional instead.
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive
    [[nodiscard]] int Width() const { return right - left + 1; }
    [[nodiscard]] int Height() const { return bottom - top + 1; }
    [[nodiscard]] float CenterX() const { return static_cast<float>(left + right) / 2.0f; }
    [[nodiscard]] float CenterY() const { return static_cast<float>(top + bottom) / 2.0f; }
};

// The box around every pixel that differs from `background` by more than `threshold` in a channel.
inline std::optional<Box> DrawnBox(const engine::CapturedImage& image, const Rgb& background, int threshold = 40) {
    std::optional<Box> box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (Near(PixelAt(image, x, y), background, threshold)) {
                continue;
            }
            if (!box) {
                box = Box{x, y, x, y};
            } else {
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x);
                box->bottom = std::max(box->bottom, y);
            }
        }
    }
    return box;
}

} // namespace testing_support
