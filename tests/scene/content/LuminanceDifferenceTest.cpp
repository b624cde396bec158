/*
 * Checks a measure of how much two pictures differ in light, on a scale where black against white
 * is 1. Small filled pictures make the expected means easy to work out by hand. The cases cover
 * the luminance formula, transparency over a background, averaging, hue without a change in light,
 * and unequal sizes.
 */
#include "scene/content/LuminanceDifference.h"

#include <gtest/gtest.h>

using zelvoria::MeanLuminanceDifference;
using zelvoria::RelativeLuminance;
using zelvoria::RgbaColor;
using zelvoria::RgbaPicture;

namespace {

RgbaPicture Filled(int size, RgbaColor color) {
    RgbaPicture picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.Set(x, y, color);
        }
    }
    return picture;
}

constexpr RgbaColor kWhite{1, 1, 1, 1};
constexpr RgbaColor kBlack{0, 0, 0, 1};

} // namespace

TEST(LuminanceDifference, RelativeLuminanceOfLinearisedSrgb) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(0, 0, 0), 0.0);
    EXPECT_NEAR(RelativeLuminance(1, 1, 1), 1.0, 1e-12);
    // The weights of red, green and blue add up to 1, which is why white comes out at exactly
    // that.
    EXPECT_NEAR(RelativeLuminance(1, 0, 0), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance(0, 1, 0), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance(0, 0, 1), 0.0722, 1e-12);
    // Mid grey in sRGB is about a fifth of white's light, not half.
    EXPECT_NEAR(RelativeLuminance(0.5f, 0.5f, 0.5f), 0.2140, 1e-4);
}

TEST(LuminanceDifference, ComparesThePicturesAsLaidOverTheBackground) {
    const RgbaPicture black = Filled(4, kBlack);
    const RgbaPicture white = Filled(4, kWhite);
    // Alpha 0 everywhere, so only the background can contribute to the result.
    const RgbaPicture clear = Filled(4, {0, 0, 0, 0});
    EXPECT_NEAR(MeanLuminanceDifference(black, white, kWhite), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(MeanLuminanceDifference(black, black, kWhite), 0.0);
    // A transparent picture shows the background: against black on white that is all the difference,
    // against black on black none at all.
    EXPECT_NEAR(MeanLuminanceDifference(black, clear, kWhite), 1.0, 1e-9);
    EXPECT_NEAR(MeanLuminanceDifference(black, clear, kBlack), 0.0, 1e-9);
}

TEST(LuminanceDifference, IsTheMeanOverEveryPixel) {
    RgbaPicture same = Filled(4, kBlack);
    RgbaPicture odd = Filled(4, kBlack);
    odd.Set(0, 0, kWhite);
    odd.Set(3, 3, kWhite);
    // Two of sixteen pixels differ by the full 1, which gives 0.125.
    EXPECT_NEAR(MeanLuminanceDifference(same, odd, kWhite), 2.0 / 16.0, 1e-9);
}

TEST(LuminanceDifference, AHueChangeOfEqualLuminanceCountsForNothing) {
    // Pure red and a green chosen to have the same relative luminance.
    const RgbaPicture red = Filled(4, {1, 0, 0, 1});
    float low = 0.0f, high = 1.0f, g = 0.5f; // solves 0.7152 × lin(g) = 0.2126

    // Bisection works because luminance rises with g. Sixty halvings are more than a float can
    // resolve, so the loop ends at the closest value it can represent.
    for (int i = 0; i < 60; ++i) {
        g = (low + high) / 2;
        (RelativeLuminance(0, g, 0) < 0.2126 ? low : high) = g;
    }
    const RgbaPicture greenPicture = Filled(4, {0, g, 0, 1});
    // The bound is not zero because g is rounded to a float.
    EXPECT_LT(MeanLuminanceDifference(red, greenPicture, kWhite), 1e-6);
}

TEST(LuminanceDifference, PicturesOfDifferentSizesAreStretchedOverTheSameTile) {
    RgbaPicture small(2, 2);
    small.Set(0, 0, kBlack);
    small.Set(1, 0, kBlack);
    small.Set(0, 1, kWhite);
    small.Set(1, 1, kWhite);
    // Both pictures are black above and white below, so each 2x2 block here corresponds to one
    // pixel of the small one.
    RgbaPicture large(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            large.Set(x, y, y < 2 ? kBlack : kWhite);
        }
    }
    EXPECT_NEAR(MeanLuminanceDifference(large, small, kWhite), 0.0, 1e-9);
}
