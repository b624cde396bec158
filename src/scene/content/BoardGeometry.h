#pragma once
// The size of a board and its tiles on the level screen. The grid templates are built from these
// numbers, and the content check measures each picture at the size they give it, so the two cannot
// drift apart.

#include <algorithm>

namespace zelvoria {

// Bigger grids get narrower gaps so their tiles stay large enough to hit.
[[nodiscard]] constexpr float BoardGridGap(int gridSize) {
    return gridSize <= 3 ? 10.0f : (gridSize <= 5 ? 7.0f : 5.0f);
}
// The board's margin around its tiles; the medium-aspect layout has a tighter one.
[[nodiscard]] constexpr float BoardGridEdge(int gridSize, bool mediumAspect) {
    return mediumAspect ? BoardGridGap(gridSize) : BoardGridGap(gridSize) + 4.0f;
}

// The game's default window, in which the canvas has its reference size.
inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;
// Space the tall level screen keeps around the board: the counters and time bar above, the banner
// and the share button below.
inline constexpr float kTallBoardInsetSide = 12.0f;
inline constexpr float kTallBoardInsetTop = 232.0f;
inline constexpr float kTallBoardInsetBottom = 152.0f;
inline constexpr float kLargestBoardSide = 880.0f;

// The side of one tile's picture, in pixels, on the tall level screen of the default window.
[[nodiscard]] constexpr int TileSideOnScreen(int gridSize) {
    const float across = float(kDefaultWindowWidth) - 2.0f * kTallBoardInsetSide;
    const float down = float(kDefaultWindowHeight) - kTallBoardInsetTop - kTallBoardInsetBottom;
    const float side = std::min({across, down, kLargestBoardSide});
    const float cells = side - 2.0f * BoardGridEdge(gridSize, false) - BoardGridGap(gridSize) * float(gridSize - 1);
    return int(cells / float(gridSize));
}

} // namespace zelvoria
