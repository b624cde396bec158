#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Where the window was and how big, kept in the player's settings so the next start opens it the
// same way. Size and position are the window's own (not the desktop's while fullscreen), in screen
// coordinates; the position is that of the frame's corner, where a new window is put.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The settings entry that holds it, beside the player's record in the same store.
inline constexpr std::string_view kWindowPlacementKey = "windowPlacement";

// "x y width height windowed|fullscreen": plain text, so a player can mend it by hand.
[[nodiscard]] std::string FormatWindowPlacement(const WindowPlacement& placement);
// None for a text that is not such an entry or has a size that is not positive.
[[nodiscard]] std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

// Whether a window whose top-left corner is at (x, y) can be grabbed on one of these displays: a
// display taken away since (an unplugged monitor) would leave it out of reach.
[[nodiscard]] bool LiesOnADisplay(int x, int y, const std::vector<ScreenRect>& displays);

// A first window (nothing stored, no size asked for) on a display whose work area (the screen less
// its panels) is `workArea`: the size asked for when it fits with room for the window's frame
// (`frameTop` above, `frameSide` on each other side), else the largest of the same shape that does,
// never below `minimum`; centred in the work area. The position is that of the window's drawable
// corner, as SDL places a window.
[[nodiscard]] ScreenRect FitToWorkArea(int width, int height, const ScreenRect& workArea, int frameTop, int frameSide,
                                       std::pair<int, int> minimum);

} // namespace platform
