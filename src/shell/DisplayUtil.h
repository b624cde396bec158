#pragma once

namespace zelvoria {

// Classifies the display by height / width, measured again on every call.
class DisplayUtil {
public:
    DisplayUtil() = delete;
    // height / width below 1.66
    [[nodiscard]] static bool IsLowAspectRatio();
    // height / width from 1.66 to 1.74, both included
    [[nodiscard]] static bool IsMediumAspectRatio();

    // The same rules for a given size in pixels.
    [[nodiscard]] static bool IsLowAspectRatio(int width, int height);
    [[nodiscard]] static bool IsMediumAspectRatio(int width, int height);
};

} // namespace zelvoria
