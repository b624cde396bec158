#pragma once
// How visible the odd tile of a board is, measured on the pictures as the game draws them: both
// pictures scaled to the tile's size on screen, laid over each colour the board can have, and
// compared pixel by pixel in CIEDE2000, for normal vision and three simulated deficiencies.

#include "scene/content/ColourScience.h"
#include "scene/content/RgbaColor.h"
#include "scene/content/RgbaPicture.h"

#include <array>
#include <vector>

namespace zelvoria {

// A pixel whose difference is above this shows at a glance.
inline constexpr double kVisibleDifference = 3.0;
// The smallest difference people see side by side; the colour boards are judged by it.
inline constexpr double kFaintDifference = 1.5;
// Pixels this far from the edge of the visible difference, or nearer, are worn away before the
// regions are counted: a thin outline or scattered specks then leave nothing, a patch leaves its
// middle (one pixel is a 3 × 3 erosion).
inline constexpr int kCoreErosion = 1;

struct VisionMeasure {
    int visiblePixels = 0;       // pixels of the tile whose difference is above kVisibleDifference
    double share = 0.0;          // visiblePixels as a share of the tile
    double meanDifference = 0.0; // mean CIEDE2000 over the visible pixels
    double meanLightness = 0.0;  // mean |ΔL*| over the visible pixels
    // The largest connected region of visible pixels that is left after kCoreErosion: what a
    // person's eye finds as a thing, rather than a count of pixels scattered over the tile.
    int corePixels = 0;
    double coreShare = 0.0;      // corePixels as a share of the tile
    double coreDifference = 0.0; // mean CIEDE2000 inside the core

    bool operator==(const VisionMeasure&) const = default;
};

struct BoardMeasure {
    int tileSide = 0; // pixels
    // Indexed by Vision; the visible figures are those of the board colour on which the fewest
    // pixels show, the core's those of the board colour on which the core is smallest.
    std::array<VisionMeasure, 4> vision{};
    // Share of the picture (the pixels either picture covers) that differs by at least kFaintDifference.
    double faintShare = 0.0;
    // ln(tiles / core pixels of normal vision): each step of 1 makes the odd tile e times harder
    // to find. The core, not the raw count, so a thin outline of a turn or a scale rates as hard
    // as it looks.
    double difficulty = 0.0;

    [[nodiscard]] const VisionMeasure& Seen(Vision v) const { return vision[static_cast<std::size_t>(v)]; }
    [[nodiscard]] const VisionMeasure& Normal() const { return Seen(Vision::Normal); }
};

// Pictures of any size, measured for a board of gridSize × gridSize tiles of tileSide pixels. A
// first look may skip the simulated deficiencies (their figures are then left at 0).
[[nodiscard]] BoardMeasure MeasureBoard(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                                        const std::vector<RgbaColor>& boardColours, bool normalVisionOnly = false);
// As MeasureBoard, but the simulated deficiencies are measured only when the difficulty comes
// within window of target; a board that misses it is refused on its difficulty alone.
[[nodiscard]] BoardMeasure MeasureBoardNear(const RgbaPicture& same, const RgbaPicture& odd, int gridSize, int tileSide,
                                            const std::vector<RgbaColor>& boardColours, double target, double window);

// The picture as the renderer draws it into a square of side pixels (bilinear, straight alpha).
[[nodiscard]] RgbaPicture ScaledPicture(const RgbaPicture& picture, int side);
[[nodiscard]] RgbaPicture MirroredPicture(const RgbaPicture& picture);
// Turned clockwise about its centre, bilinear.
[[nodiscard]] RgbaPicture TurnedPicture(const RgbaPicture& picture, double degrees);
// Of the pixels either picture covers, the share whose difference on the background is visible.
[[nodiscard]] double ChangedShare(const RgbaPicture& first, const RgbaPicture& second, const RgbaColor& background);

struct Region {
    int pixels = 0;
    double meanDifference = 0.0;
};
// The largest 8-connected region of the pixels whose difference is above kVisibleDifference, once
// every pixel with one outside the set within kCoreErosion (or outside the tile) is worn away.
// differences: side × side, row by row.
[[nodiscard]] Region LargestCore(const std::vector<float>& differences, int side);

} // namespace zelvoria
