#pragma once
// What makes a board fair to play, in one place: the odd tile must show on every board colour, to
// people with each common colour-vision deficiency too; a mirrored or turned picture must really
// look different; the levels must grow harder step by step; and the level's texts must be readable
// on its background. The content check and the board generator both judge by these rules.

#include "scene/content/BoardMeasure.h"
#include "scene/content/BoardRecord.h"
#include "scene/content/LevelRecord.h"
#include "scene/content/RgbaPicture.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvoria {

struct FairnessThresholds {
    int minimumVisiblePixels = 150;
    int comfortableVisiblePixels = 250; // below this a board passes with a warning
    double minimumMeanDifference = 5.0; // shape and detail boards
    double minimumFaintShare = 0.5;     // colour boards: share of the picture at kFaintDifference or more
    double minimumMeanLightness = 3.0;  // every board but the colour ones
    int minimumVisionPixels = 150;      // under each simulated deficiency
    double minimumVisionShareOfNormal = 0.6;
    // The core (see VisionMeasure), for every vision: a thing of its own the eye can land on,
    // at least this many pixels and this share of the tile, whichever is more.
    int minimumCorePixels = 150;
    double minimumCoreShare = 0.03;
    // And to normal vision the core differs plainly, not only just above kVisibleDifference: a
    // lightness shift of 3 L* over a whole picture clears the count and still hides in a 7 × 7 grid.
    double minimumCoreDifference = 5.0;
    // Under each simulated deficiency the core's mean CIEDE2000 keeps at least this share of
    // normal vision's, or reaches the floor, which is plain to anyone whatever normal vision gets.
    double minimumCoreDifferenceOfNormal = 0.5;
    double coreDifferenceFloor = 8.0;
    double symmetryShare = 0.10;    // a picture that changes on less than this much of itself is symmetric
    double minimumTurnDegrees = 12; // from the nearest turn that leaves the picture as it was
    double maximumMedianRise = 0.7; // difficulty, from one level's median to the next
    double maximumMedianFall = 0.3;
    // A board's d from the median of its neighbours in play order (up to two on each side, in
    // its level, in levels of three boards or more): no board stands out as a sudden spike or dip.
    double maximumNeighbourGap = 0.5;
    // A base picture whose covered pixels are mostly near-white (L* of the first or more, under
    // 1.5:1 against white, and greyish, chroma under the second: a ghost, a pale dumpling; not a
    // yellow) melts into a light board: more than this share keeps it off boards lighter than the
    // third.
    double nearWhiteLightness = 85.0;
    double nearWhiteChroma = 25.0;
    double maximumNearWhiteShare = 0.5;
    double lightBoardLightness = 80.0;
    double minimumTextContrast = 4.5; // WCAG, text on a background
    double measureTolerance = 0.02;   // stored difficulty against the pictures' own
};
inline constexpr FairnessThresholds kFairness{};

enum class BoardKind { Family, Mirror, Turn, Scale, Detail, Colour };
[[nodiscard]] BoardKind KindOf(const BoardRecord& board);
[[nodiscard]] const char* KindName(BoardKind kind);

// What the shape rules need to know about the board's pictures at their own size.
struct BoardShapeFacts {
    double oddChangedShare = 1.0;      // of the picture, how much the odd one changes
    std::vector<double> symmetryTurns; // turns (degrees) that leave the same picture as it was
    double nearWhiteShare = 0.0;       // of the same picture's covered pixels, the near-white ones
    double boardLightness = 100.0;     // L* of the light board it is laid on
};
// Of the pixels the picture covers, the share that is near-white (kFairness.nearWhiteLightness
// and kFairness.nearWhiteChroma).
[[nodiscard]] double NearWhiteShare(const RgbaPicture& picture);
[[nodiscard]] BoardShapeFacts ShapeFactsOf(const BoardRecord& board, const RgbaPicture& same, const RgbaPicture& odd,
                                           const RgbaColor& boardColour);

struct Verdict {
    std::vector<std::string> problems; // the board is refused
    std::vector<std::string> warnings; // the board passes, but only just
};

[[nodiscard]] Verdict JudgeBoard(const BoardRecord& board, const BoardMeasure& measure, const BoardShapeFacts& facts);

// One problem per level whose boards do not rise, or whose median jumps from the level before.
// difficulties[i] are the boards of level i + 1 in play order.
[[nodiscard]] std::vector<std::string> JudgeCurve(const std::vector<std::vector<double>>& difficulties);
[[nodiscard]] double Median(std::vector<double> values);

struct LevelText {
    std::string what; // "the level title"
    RgbaColor colour;
};
// Each text against each background the level can show it on.
[[nodiscard]] std::vector<std::string> JudgeTextContrast(const std::vector<LevelText>& texts,
                                                         const std::vector<RgbaColor>& backgrounds);

// The figures of a board on one line, as the content check prints them.
[[nodiscard]] std::string DescribeMeasure(const BoardMeasure& measure);

} // namespace zelvoria
