#pragma once

namespace zelvoria {

// Classifies the display by height / width, measured again on every call.
class DisplayUtil {
public:
    // The smallest window the player can make, in pixels. At this size the tiles of a 7 × 7 board
    // are still a comfortable target for a mouse or a finger (at least 44 pixels a side), in
    // either shape of window.
    static constexpr int kMinimumWindowWidth = 400;
    static constexpr int kMinimumWindowHeight = 600;

    DisplayUtil() = delete;
    // height / width below 1.66
    [[nodiscard]] static bool IsLowAspectRatio();
    // height / width from 1.66 to 1.74, both included
    [[nodiscard]] static bool IsMediumAspectRatio();
    // A low aspect ratio in a window that is not taller than wide: the screens with a twin show it.
    // A portrait window keeps the tall layouts: beside a column of counters its board would be too
    // narrow to play.
    [[nodiscard]] static bool IsWideLayout();

    // The same rules for a given size in pixels.
    [[nodiscard]] static bool IsLowAspectRatio(int width, int height);
    [[nodiscard]] static bool IsMediumAspectRatio(int width, int height);
    [[nodiscard]] static bool IsWideLayout(int width, int height);
};

} // namespace zelvoria
