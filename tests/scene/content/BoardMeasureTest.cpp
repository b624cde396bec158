// The colour science and the measure of a board: CIEDE2000 against published reference pairs, the
// simulated deficiencies, and the visible pixels of small pictures whose difference is known.

#include "scene/content/BoardMeasure.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/ColourScience.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zelvoria;

namespace {

struct ReferencePair {
    Lab first;
    Lab second;
    double difference;
};

// From the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
const ReferencePair kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// Writes each pixel of a square picture, so none of it keeps the transparent state of a new one.
RgbaPicture Filled(int size, RgbaColor colour) {
    RgbaPicture picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.Set(x, y, colour);
        }
    }
    return picture;
}

} // namespace

// The distance must not depend on which colour comes first. The table is rounded to four decimals,
// an error of at most 0.00005, which the tolerance of 0.0001 covers.
TEST(ColourScience, Ciede2000MatchesThePublishedPairsBothWays) {
    for (const ReferencePair& pair : kSharmaPairs) {
        EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 1e-4);
        EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 1e-4);
    }
}

TEST(ColourScience, LabOfTheSrgbPrimariesAndBack) {
    const Lab white = SrgbToLab({1, 1, 1});
    EXPECT_NEAR(white.L, 100.0, 0.01);
    EXPECT_NEAR(white.a, 0.0, 0.01);
    EXPECT_NEAR(white.b, 0.0, 0.01);
    const Lab red = SrgbToLab({1, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
    // The round trip is compared with its own input rather than with rounded constants, so the
    // tolerance can be far tighter than above.
    const Srgb back = LabToSrgb(SrgbToLab({0.2, 0.6, 0.9}));
    EXPECT_NEAR(back[0], 0.2, 1e-6);
    EXPECT_NEAR(back[1], 0.6, 1e-6);
    EXPECT_NEAR(back[2], 0.9, 1e-6);
}

TEST(ColourScience, SimulatedDeficienciesLoseTheirOwnConfusionAndKeepGreys) {
    // Greys look the same to everyone.
    for (Vision v : kVisions) {
        const Srgb grey = SimulateVision({0.5, 0.5, 0.5}, v);
        EXPECT_NEAR(grey[0], 0.5, 0.01) << VisionName(v);
        EXPECT_NEAR(grey[2], 0.5, 0.01) << VisionName(v);
    }
    // A red and a green of much the same lightness: far apart to normal vision, close without
    // the green-sensitive cones, still apart to a tritanope.
    const Srgb red{0.80, 0.35, 0.25}, green{0.45, 0.50, 0.25};
    // Both colours are put through the simulated vision first and measured afterwards, so the
    // result is the distance as that viewer sees it.
    const auto seen = [&](Vision v) {
        return Ciede2000(SrgbToLab(SimulateVision(red, v)), SrgbToLab(SimulateVision(green, v)));
    };
    // The other limits are fractions of this distance, so it must be clearly large first. If it
    // were 25, deuteranopia would have to stay below 10 and tritanopia above 15.
    EXPECT_GT(seen(Vision::Normal), 20.0);
    EXPECT_LT(seen(Vision::Deuteranopia), 0.4 * seen(Vision::Normal));
    EXPECT_LT(seen(Vision::Protanopia), 0.6 * seen(Vision::Normal));
    EXPECT_GT(seen(Vision::Tritanopia), 0.6 * seen(Vision::Normal));
}

TEST(ColourScience, WcagContrastOfBlackOnWhiteAndOfEqualColours) {
    // The ratio is (1 + 0.05) / (0 + 0.05) = 21. The darker colour is passed first here, so the
    // order of arguments must not turn the ratio upside down.
    EXPECT_NEAR(WcagContrast({0, 0, 0}, {1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(WcagContrast({0.3, 0.4, 0.5}, {0.3, 0.4, 0.5}), 1.0, 1e-12);
    // The channel value 0.46 is about 0.179 in linear light, so the ratio is 1.05 / 0.229, or
    // about 4.59.
    EXPECT_NEAR(WcagContrast({0.46, 0.46, 0.46}, {1, 1, 1}), 4.6, 0.1);
}

TEST(BoardMeasure, CountsTheChangedPixelsOfATileAndTheirDifficulty) {
    // A black square of 10 × 10 pixels turned white on a grey picture, measured at its own size.
    RgbaPicture same = Filled(32, {0.5f, 0.5f, 0.5f, 1});
    RgbaPicture odd = same;
    for (int y = 4; y < 14; ++y) {
        for (int x = 6; x < 16; ++x) {
            same.Set(x, y, {0, 0, 0, 1});
            odd.Set(x, y, {1, 1, 1, 1});
        }
    }
    const BoardMeasure m = MeasureBoard(same, odd, 5, 32, {{1, 1, 1, 1}});
    EXPECT_EQ(m.tileSide, 32);
    EXPECT_EQ(m.Normal().visiblePixels, 100);
    EXPECT_NEAR(m.Normal().share, 100.0 / 1024.0, 1e-12);
    EXPECT_NEAR(m.Normal().meanLightness, 100.0, 0.01);
    EXPECT_NEAR(m.Normal().meanDifference, 100.0, 0.01);
    // The core is the square less its one-pixel rim, and the difficulty counts it.
    EXPECT_EQ(m.Normal().corePixels, 64);
    EXPECT_NEAR(m.Normal().coreShare, 64.0 / 1024.0, 1e-12);
    EXPECT_NEAR(m.Normal().coreDifference, 100.0, 0.01);
    EXPECT_NEAR(m.difficulty, std::log(25.0 / 64.0), 1e-12);
    for (Vision v : kVisions) {
        EXPECT_EQ(m.Seen(v).visiblePixels, 100) << VisionName(v);
        EXPECT_EQ(m.Seen(v).corePixels, 64) << VisionName(v);
    }
    EXPECT_NEAR(m.faintShare, 100.0 / 1024.0, 1e-12);
}

TEST(BoardMeasure, TakesTheBoardColourOnWhichTheOddTileShowsLeast) {
    // A black dot on transparent against nothing: plain on white, invisible on black.
    RgbaPicture same(16, 16);
    RgbaPicture odd(16, 16);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            same.Set(x, y, {0, 0, 0, 1});
        }
    }
    // Transparent pixels take the board's colour, so on white the 8 × 8 black dot differs from the
    // empty tile in all 64 pixels.
    EXPECT_EQ(MeasureBoard(same, odd, 2, 16, {{1, 1, 1, 1}}).Normal().visiblePixels, 64);
    // With two board colours the weaker result counts: 64 pixels on white and none on black gives
    // 0.
    const BoardMeasure both = MeasureBoard(same, odd, 2, 16, {{1, 1, 1, 1}, {0, 0, 0, 1}});
    EXPECT_EQ(both.Normal().visiblePixels, 0);
    // Nothing is visible, yet the difficulty stays finite: 4 tiles over a divisor of 1 rather than
    // 0, so ln 4, about 1.386.
    EXPECT_NEAR(both.difficulty, std::log(4.0), 1e-12);
}

TEST(BoardMeasure, AHueChangeAtEqualLightnessShowsToNormalVisionOnly) {
    const RgbaPicture same = Filled(20, {0.80f, 0.35f, 0.25f, 1});
    const RgbaPicture odd = Filled(20, {0.45f, 0.50f, 0.25f, 1});
    const BoardMeasure m = MeasureBoard(same, odd, 2, 20, {{1, 1, 1, 1}});
    EXPECT_EQ(m.Normal().visiblePixels, 400);
    // The lightness hardly changes, so the 400 visible pixels, the whole 20 × 20 tile, are there
    // because of the hue.
    EXPECT_LT(m.Normal().meanLightness, 3.0);
    EXPECT_LT(m.Seen(Vision::Deuteranopia).meanDifference, 0.4 * m.Normal().meanDifference);
}

TEST(BoardMeasure, PicturesAreScaledToTheTileAsTheRendererDrawsThem) {
    // Half the picture changed stays half the tile, whatever the tile's size.
    RgbaPicture same = Filled(64, {0.2f, 0.2f, 0.2f, 1});
    RgbaPicture odd = same;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            odd.Set(x, y, {0.9f, 0.9f, 0.9f, 1});
        }
    }
    // The sides are 239 and 66 pixels, neither a multiple of 64, so both tiles need real
    // resampling.
    for (const int side : {TileSideOnScreen(2), TileSideOnScreen(7)}) {
        const BoardMeasure m = MeasureBoard(same, odd, 2, side, {{1, 1, 1, 1}});
        // Resampling blurs the edge between the halves, so about three columns of pixels may go
        // either way: 0.013 at side 239 and 0.045 at side 66.
        EXPECT_NEAR(m.Normal().share, 0.5, 3.0 / side) << side;
    }
}

// Side times grid gives 478, 468 and 462 pixels for grids of 2, 3 and 7, so the tiles together
// also cover a little less of the board as the grid grows.
TEST(BoardGeometry, TilesOfTheDefaultWindowShrinkWithTheGrid) {
    EXPECT_EQ(TileSideOnScreen(2), 239);
    EXPECT_EQ(TileSideOnScreen(3), 156);
    EXPECT_EQ(TileSideOnScreen(7), 66);
    // Starts at 3 because each grid is compared with the one before it, which also covers grids 4
    // to 6, whose sides are not fixed above.
    for (int g = 3; g <= 7; ++g) {
        EXPECT_LT(TileSideOnScreen(g), TileSideOnScreen(g - 1));
    }
}

TEST(BoardMeasure, MirroredAndTurnedPicturesMoveTheirPixels) {
    RgbaPicture picture(20, 20);
    picture.Set(2, 10, {1, 0, 0, 1});
    // Mirroring sends x to 19 - x, so 2 becomes 17. The pixel is moved and not resampled, so its
    // value can be compared exactly.
    EXPECT_EQ(MirroredPicture(picture).At(17, 10)[0], 1.0f);
    // The turn is about the picture's centre at (10, 10): the pixel centre (2.5, 10.5) goes to
    // (9.5, 2.5), which is pixel (9, 2). Alpha is checked because the rest of the picture is
    // transparent.
    const RgbaPicture turned = TurnedPicture(picture, 90.0);
    // A quarter turn clockwise takes the left middle to the top middle.
    EXPECT_GT(turned.At(9, 2)[3], 0.5f);
    EXPECT_LT(turned.At(2, 10)[3], 0.01f);
    EXPECT_NEAR(ChangedShare(picture, picture, {1, 1, 1, 1}), 0.0, 1e-12);
    // Only 2 of the 400 pixels differ, the red one lost at x = 2 and the one gained at x = 17. A
    // result of 1 therefore means the share is taken over painted pixels, not over the whole
    // picture.
    EXPECT_NEAR(ChangedShare(picture, MirroredPicture(picture), {1, 1, 1, 1}), 1.0, 1e-12);
}

TEST(BoardMeasure, TheCoreIsTheLargestRegionLeftOnceItsEdgesAreWornAway) {
    constexpr int kSide = 40;
    struct Case {
        const char* what;
        bool (*differs)(int x, int y);
        int core;
        double mean;
    };
    const Case cases[] = {
        {"nothing", [](int, int) { return false; }, 0, 0.0},
        {"specks one pixel apart", [](int x, int y) { return x % 2 == 0 && y % 2 == 0; }, 0, 0.0},
        {"a line two pixels wide", [](int, int y) { return y == 20 || y == 21; }, 0, 0.0},
        {"a line three pixels wide, edge to edge", [](int, int y) { return y >= 20 && y < 23; }, 38, 10.0},
        {"the whole tile: its border is worn away", [](int, int) { return true; }, 38 * 38, 10.0},
        // Two squares that touch only at a corner stay one region once worn (8-connected); the
        // bigger one of two apart wins.
        {"two squares apart",
         [](int x, int y) { return (x < 10 && y < 10) || (x >= 20 && x < 32 && y >= 20 && y < 32); }, 100, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> differences(std::size_t(kSide * kSide), 0.0f);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                differences[std::size_t(y * kSide + x)] = c.differs(x, y) ? 10.0f : 1.0f;
            }
        }
        const Region core = LargestCore(differences, kSide);
        EXPECT_EQ(core.pixels, c.core);
        EXPECT_NEAR(core.meanDifference, c.mean, 1e-9);
    }
}

TEST(BoardMeasure, TheCoreTakesTheBoardColourOnWhichItIsSmallest) {
    // A black square and a taller white one, both gone from the odd picture: on a white board only
    // the black one's loss shows, on a black board only the white one's.
    RgbaPicture same(32, 32);
    const RgbaPicture odd(32, 32);
    for (int y = 4; y < 28; ++y) {
        for (int x = 2; x < 14; ++x) {
            if (y >= 8 && y < 24) {
                same.Set(x, y, {0, 0, 0, 1}); // 12 × 16: a core of 10 × 14
            }
        }
        for (int x = 18; x < 30; ++x) {
            same.Set(x, y, {1, 1, 1, 1}); // 12 × 24: a core of 10 × 22
        }
    }
    EXPECT_EQ(MeasureBoard(same, odd, 3, 32, {{1, 1, 1, 1}}).Normal().corePixels, 140);
    EXPECT_EQ(MeasureBoard(same, odd, 3, 32, {{0, 0, 0, 1}}).Normal().corePixels, 220);
    for (const auto& colours :
         {std::vector<RgbaColor>{{1, 1, 1, 1}, {0, 0, 0, 1}}, std::vector<RgbaColor>{{0, 0, 0, 1}, {1, 1, 1, 1}}}) {
        const BoardMeasure both = MeasureBoard(same, odd, 3, 32, colours);
        EXPECT_EQ(both.Normal().corePixels, 140);
        EXPECT_NEAR(both.Normal().coreDifference, 100.0, 0.01);
        EXPECT_NEAR(both.difficulty, std::log(9.0 / 140.0), 1e-12);
    }
}
