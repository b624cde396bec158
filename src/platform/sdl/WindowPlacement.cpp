/*
 * Writes a window placement as one line of text, reads it back, and tests whether a point lies on
 * a display. Parsing accepts just what formatting writes for a window of positive size, such as
 * "10 20 540 960 windowed", give or take whitespace.
 */
#include "platform/sdl/WindowPlacement.h"

#include <sstream>

namespace platform {

std::string FormatWindowPlacement(const WindowPlacement& placement) {
    return std::to_string(placement.x) + " " + std::to_string(placement.y) + " " + std::to_string(placement.width) +
           " " + std::to_string(placement.height) + " " + (placement.fullscreen ? "fullscreen" : "windowed");
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
    std::istringstream in{std::string(text)};
    WindowPlacement placement;
    std::string mode;
    if (!(in >> placement.x >> placement.y >> placement.width >> placement.height >> mode)) {
        return std::nullopt;
    }
    std::string rest;
    // Anything after the mode word rejects the whole text.
    if (in >> rest) {
        return std::nullopt;
    }
    if (mode != "fullscreen" && mode != "windowed") {
        return std::nullopt;
    }
    if (placement.width <= 0 || placement.height <= 0) {
        return std::nullopt;
    }
    placement.fullscreen = mode == "fullscreen";
    return placement;
}

bool LiesOnADisplay(int x, int y, const std::vector<ScreenRect>& displays) {
    for (const ScreenRect& display : displays) {
        // Right and bottom edges are outside: a display at 0, 1920 wide, holds x 1919 but not
        // 1920.
        if (x >= display.x && y >= display.y && x < display.x + display.width && y < display.y + display.height) {
            return true;
        }
    }
    return false;
}

} // namespace platform
