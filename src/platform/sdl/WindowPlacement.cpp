/*
 * Turns a window's placement into one line of text and back, and picks a position and size that
 * suit the screens present. Parsing accepts just what formatting writes, apart from the amount of
 * white space, and gives nothing for the rest. The two geometry functions work on plain rectangles
 * and ask the system for nothing.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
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
    // Anything after the mode word makes the whole entry invalid.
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
        // The right and bottom edges are outside: a display at x 0, 1920 wide, holds 1919 but not
        // 1920.
        if (x >= display.x && y >= display.y && x < display.x + display.width && y < display.y + display.height) {
            return true;
        }
    }
    return false;
}

ScreenRect FitToWorkArea(int width, int height, const ScreenRect& workArea, int frameTop, int frameSide,
                         std::pair<int, int> minimum) {
    // Width and height must be positive, as both are divided by below. For 1600x900 in a 1366x728
    // work area with frameTop 30 and frameSide 4, the room is 1358x694; height is the tighter
    // limit, so the window becomes 1233x694.
    const int roomWidth = workArea.width - 2 * frameSide;
    const int roomHeight = workArea.height - frameTop - frameSide;
    double scale = 1;
    if (width > roomWidth && roomWidth > 0) {
        scale = std::min(scale, static_cast<double>(roomWidth) / width);
    }
    if (height > roomHeight && roomHeight > 0) {
        scale = std::min(scale, static_cast<double>(roomHeight) / height);
    }
    // The game's own limit holds even on the smallest screen; the window keeps its shape there.
    scale = std::max({scale, static_cast<double>(minimum.first) / width, static_cast<double>(minimum.second) / height});
    ScreenRect fitted;
    // A hair over the product, so a scale worked out from a side gives that side back exactly.
    fitted.width = std::min(width, static_cast<int>(width * scale + 1e-6));
    fitted.height = std::min(height, static_cast<int>(height * scale + 1e-6));
    fitted.x = workArea.x + (workArea.width - fitted.width) / 2;
    // A window taller than the room starts right under its title bar and overflows downwards.
    fitted.y = workArea.y + frameTop + std::max(0, (roomHeight - fitted.height) / 2);
    return fitted;
}

} // namespace platform
