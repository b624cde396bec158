/*
 * Paints shapes and menu icons into sprites and checks their raw RGBA bytes. The first tests fill
 * and erase single shapes with IconPainter and read chosen pixels, mostly through AlphaAt. The
 * next ones ask MenuIcons for finished pictures and check their look, their slicing borders and
 * that equal requests return the same sprite. The last ones hold the two fast paths to a slower
 * reference: PaintRoundedBox to the general fill, and ToByte to std::lround.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "scene/ui/IconPainter.h"
#include "scene/ui/MenuIcons.h"

namespace {

using zelvoria::IconPainter;
using zelvoria::MenuIcon;
using zelvoria::MenuIcons;

// Rows are stored one after another with four bytes a pixel, alpha last: in a picture 40 wide,
// pixel (20, 20) has its alpha at (20 * 40 + 20) * 4 + 3 = 3283. The coordinates are not checked
// against the size.
std::uint8_t AlphaAt(const engine::Sprite& sprite, int x, int y) {
    return sprite
        .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) + static_cast<std::size_t>(x)) * 4 +
              3];
}

TEST(IconPainter, FillsInsideAShapeSmoothsItsEdgeAndLeavesTheRestClear) {
    IconPainter painter(40, 40);
    painter.Fill(IconPainter::Circle({20, 20}, 9.7f), {1, 0, 0, 1});
    const engine::SpritePtr sprite = painter.ToSprite("circle");
    ASSERT_EQ(sprite->width, 40);
    ASSERT_EQ(sprite->rgba.size(), 40u * 40u * 4u);
    EXPECT_EQ(AlphaAt(*sprite, 20, 20), 255);
    EXPECT_EQ(sprite->rgba[(20 * 40 + 20) * 4 + 0], 255); // red
    EXPECT_EQ(sprite->rgba[(20 * 40 + 20) * 4 + 1], 0);
    EXPECT_EQ(AlphaAt(*sprite, 2, 2), 0);
    // The pixel the edge runs through is partly covered.
    const std::uint8_t edge = AlphaAt(*sprite, 29, 20);
    // The edge lies at 20 + 9.7 = 29.7, so pixel 29 is about seven tenths covered, an alpha near
    // 175. The bounds only rule out an edge that is nearly hard.
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, 215);
}

TEST(IconPainter, ErasingCutsAHoleAndFillsPaintOverEachOther) {
    IconPainter painter(40, 40);
    painter.Fill(IconPainter::RoundedBox({0, 0}, {40, 40}, 0), {1, 1, 1, 1});
    painter.Erase(IconPainter::Circle({20, 20}, 8));
    // The line is 4 thick around y = 38, so it covers rows 36 to 39 and stays clear of the hole,
    // which ends at 28.
    painter.Fill(IconPainter::Line({0, 38}, {40, 38}, 4), {0, 0, 1, 1});
    const engine::SpritePtr sprite = painter.ToSprite("holed");
    EXPECT_EQ(AlphaAt(*sprite, 20, 20), 0);
    EXPECT_EQ(AlphaAt(*sprite, 5, 5), 255);
    EXPECT_EQ(sprite->rgba[(38 * 40 + 20) * 4 + 2], 255);
    // The white below had full red, so a red of 0 shows that the later fill replaced it.
    EXPECT_EQ(sprite->rgba[(38 * 40 + 20) * 4 + 0], 0);
}

TEST(IconPainter, AnArcCoversOnlyItsAngles) {
    IconPainter painter(100, 100);
    // The upper half: y grows downwards, so 180° to 360° runs over the top.
    painter.Fill(IconPainter::Arc({50, 50}, 30, 6, 180, 360));
    const engine::SpritePtr sprite = painter.ToSprite("arc");
    EXPECT_EQ(AlphaAt(*sprite, 50, 20), 255);
    // This pixel is as far from the centre as the one above it, so only the angles can leave it
    // clear.
    EXPECT_EQ(AlphaAt(*sprite, 50, 80), 0);
}

TEST(IconPainter, APolygonIsFilledInsideItsEdges) {
    IconPainter painter(50, 50);
    painter.Fill(IconPainter::Polygon({{5, 5}, {45, 5}, {5, 45}}));
    const engine::SpritePtr sprite = painter.ToSprite("triangle");
    EXPECT_EQ(AlphaAt(*sprite, 12, 12), 255);
    // The long side runs along x + y = 50. This pixel is inside the triangle's bounding box but
    // beyond that side, while (12, 12) is within it.
    EXPECT_EQ(AlphaAt(*sprite, 40, 40), 0);
}

TEST(MenuIcons, EveryIconIsADistinctWhitePictureOnAClearGround) {
    std::set<std::vector<std::uint8_t>> pictures;
    // Relies on Video being the last enumerator and on the values running from 0 without gaps; an
    // icon added after Video would not be tested.
    for (int i = 0; i <= static_cast<int>(MenuIcon::Video); ++i) {
        const engine::SpritePtr icon = MenuIcons::Icon(static_cast<MenuIcon>(i));
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->width, 128);
        ASSERT_EQ(icon->height, 128);
        int opaque = 0;
        int clear = 0;
        // Partly covered pixels of smoothed edges count as neither opaque nor clear.
        for (std::size_t p = 0; p < icon->rgba.size(); p += 4) {
            if (icon->rgba[p + 3] == 255) {
                ++opaque;
                EXPECT_EQ(icon->rgba[p], 255) << "icon " << i;
            } else if (icon->rgba[p + 3] == 0) {
                ++clear;
            }
        }
        // Of 16384 pixels, more than 819 must be solid and more than 4096 empty, which rules out a
        // blank or a filled picture.
        EXPECT_GT(opaque, 128 * 128 / 20) << "icon " << i;
        EXPECT_GT(clear, 128 * 128 / 4) << "icon " << i;
        EXPECT_EQ(AlphaAt(*icon, 0, 0), 0) << "icon " << i;
        pictures.insert(icon->rgba);
        // Painted once: the same picture every time.
        EXPECT_EQ(MenuIcons::Icon(static_cast<MenuIcon>(i)), icon);
    }
    // Equal pictures collapse in the set, so the full count means that no two icons look the same.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(MenuIcon::Video) + 1);
}

// Every box of one radius shares one picture: its corners, two pixels between them and the border set
// for slicing. A box too small for it along a side has a picture painted at its own size that way.
TEST(MenuIcons, ARoundedBoxIsOnePictureOfItsCornersAtTwiceTheirSize) {
    const engine::SpritePtr box = MenuIcons::RoundedBox({160, 60}, 20);
    // At 2 pixels a unit a radius of 20 takes 40 pixels, and 40 + 2 + 40 = 82.
    ASSERT_EQ(box->width, 82);
    ASSERT_EQ(box->height, 82);
    EXPECT_EQ(box->border, (engine::SpriteBorder{40, 40, 40, 40}));
    EXPECT_EQ(box->pixelsPerUnit, 2);
    EXPECT_EQ(AlphaAt(*box, 0, 0), 0);
    EXPECT_EQ(AlphaAt(*box, 81, 81), 0);
    EXPECT_EQ(AlphaAt(*box, 41, 41), 255);
    EXPECT_EQ(AlphaAt(*box, 41, 0), 255);
    EXPECT_EQ(AlphaAt(*box, 0, 41), 255);
    EXPECT_EQ(MenuIcons::RoundedBox({160, 60}, 20), box);
    EXPECT_EQ(MenuIcons::RoundedBox({460, 120}, 20), box);
    // 41 units make exactly 82 pixels, the narrowest box that can still use the shared picture.
    EXPECT_EQ(MenuIcons::RoundedBox({41, 900}, 20), box);
    EXPECT_NE(MenuIcons::RoundedBox({160, 60}, 10), box);

    const engine::SpritePtr low = MenuIcons::RoundedBox({380, 22}, 13);
    // Across, 26 + 2 + 26 = 54 pixels fit into the box's 760. Its height of 22 units gives only
    // 44, less than 54, so that side is not sliced.
    EXPECT_EQ(low->width, 54);
    EXPECT_EQ(low->height, 44) << "painted at the box's own height";
    EXPECT_EQ(low->border, (engine::SpriteBorder{26, 0, 26, 0})) << "stretched whole up and down";
    EXPECT_EQ(AlphaAt(*low, 27, 0), 255);
    EXPECT_EQ(AlphaAt(*low, 0, 0), 0);
}

} // namespace

namespace {

// Sizes and radius are in pixels here, not in the units MenuIcons::RoundedBox takes.
struct BoxCase {
    int width;
    int height;
    float radius;
};

class RoundedBoxPainting : public ::testing::TestWithParam<BoxCase> {};

// The quick painting of a rounded panel gives the very bytes the general shape painter gives.
TEST_P(RoundedBoxPainting, MatchesTheShapePainterByteForByte) {
    const BoxCase box = GetParam();
    IconPainter painter(box.width, box.height);
    painter.Fill(
        IconPainter::RoundedBox({0, 0}, {static_cast<float>(box.width), static_cast<float>(box.height)}, box.radius));
    const engine::SpritePtr general = painter.ToSprite("general");
    const engine::SpritePtr quick = IconPainter::PaintRoundedBox(box.width, box.height, box.radius, "quick");
    ASSERT_EQ(quick->width, general->width);
    ASSERT_EQ(quick->height, general->height);
    // Comparing inside EXPECT_TRUE reports a mismatch without printing the contents of both
    // buffers.
    EXPECT_TRUE(quick->rgba == general->rgba);
}

// Includes the limits: no radius, one below a pixel, one of exactly half a side (26 of 52, 45.5 of
// 91), one larger than half of both sides (40 on 50x30) and a single pixel.
INSTANTIATE_TEST_SUITE_P(Boxes, RoundedBoxPainting,
                         ::testing::Values(BoxCase{680, 160, 48}, BoxCase{760, 52, 26}, BoxCase{161, 91, 45.5f},
                                           BoxCase{40, 40, 0}, BoxCase{33, 17, 0.3f}, BoxCase{50, 30, 40},
                                           BoxCase{1, 1, 0}, BoxCase{9, 200, 4.5f}),
                         [](const ::testing::TestParamInfo<BoxCase>& row) {
                             // A test name cannot hold a decimal point, so the radius is written
                             // in tenths: 45.5 gives "161x91Radius455".
                             return std::to_string(row.param.width) + "x" + std::to_string(row.param.height) +
                                    "Radius" + std::to_string(static_cast<int>(row.param.radius * 10));
                         });

TEST(IconPainter, ByteConversionRoundsHalfAwayFromZeroLikeTheLibrary) {
    // Every float of [0, 1] near a rounding boundary, and a sweep of the rest.
    for (int k = 0; k <= 255; ++k) {
        // Here value * 255 is about k + 0.5, where the rounded byte steps from k to k + 1.
        const float boundary = (static_cast<float>(k) + 0.5f) / 255.0f;
        float value = boundary;
        // Goes 64 floats below the boundary, so that the 128 steps upwards cover both sides of it.
        for (int step = 0; step < 64; ++step) {
            value = std::nextafter(value, 0.0f);
        }
        // Stops at 1, the end of the tested range. For k = 255 the boundary is already above 1, so
        // nothing is checked there.
        for (int step = 0; step < 128 && value <= 1.0f; ++step, value = std::nextafter(value, 2.0f)) {
            ASSERT_EQ(IconPainter::ToByte(value), static_cast<std::uint8_t>(std::lround(value * 255.0f))) << value;
        }
    }
    for (int i = 0; i <= 1'000'000; ++i) {
        const float value = static_cast<float>(i) / 1'000'000.0f;
        ASSERT_EQ(IconPainter::ToByte(value), static_cast<std::uint8_t>(std::lround(value * 255.0f))) << value;
    }
}

} // namespace
