/*
 * Checks how a window's place is written to text and read back, whether a point lies on one of the
 * given displays, and how a first window is sized and placed within a work area. The functions
 * under test take plain numbers and rectangles, so no real window or display is opened. Text goes
 * through a round trip first, then through a table of entries that must be turned down whole. The
 * fitting cases compare exact rectangles and then the rules behind them: the frame stays inside
 * and the proportions hold.
 */
#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>
#include <string>

using platform::FitToWorkArea;
using platform::FormatWindowPlacement;
using platform::LiesOnADisplay;
using platform::ParseWindowPlacement;
using platform::ScreenRect;
using platform::WindowPlacement;

namespace {

TEST(WindowPlacement, AnEntryReadsBackAsWritten) {
    // The two places cover both modes, and the negative x stands for a window on a display left of
    // the origin, so the sign has to survive the round trip.
    for (const WindowPlacement& place :
         {WindowPlacement{10, 20, 540, 960, false}, WindowPlacement{-1910, 0, 1280, 720, true}}) {
        const std::string text = FormatWindowPlacement(place);
        EXPECT_EQ(ParseWindowPlacement(text), place) << text;
    }
    EXPECT_EQ(FormatWindowPlacement({3, 4, 600, 800, true}), "3 4 600 800 fullscreen");
}

struct BadEntry {
    const char* name;
    const char* text;
};

class UnusableWindowPlacement : public ::testing::TestWithParam<BadEntry> {};

// One bad field rejects the whole entry: the parser answers nullopt and not a partly filled
// placement.
TEST_P(UnusableWindowPlacement, IsNotUsed) { EXPECT_EQ(ParseWindowPlacement(GetParam().text), std::nullopt); }

// Each row spoils one thing in an otherwise plausible entry, so a failing row's name points at the
// check that was lost.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnusableWindowPlacement,
    ::testing::Values(BadEntry{"Empty", ""}, BadEntry{"Json", R"({"x":1})"}, BadEntry{"MissingMode", "1 2 300 400"},
                      BadEntry{"UnknownMode", "1 2 300 400 maximised"}, BadEntry{"ZeroWidth", "1 2 0 400 windowed"},
                      BadEntry{"NegativeHeight", "1 2 300 -4 windowed"}, BadEntry{"Trailing", "1 2 300 400 windowed 7"},
                      BadEntry{"NotANumber", "a 2 300 400 windowed"}),
    [](const ::testing::TestParamInfo<BadEntry>& row) { return std::string(row.param.name); });

TEST(WindowPlacement, APositionOffEveryDisplayIsNotOnADisplay) {
    const std::vector<ScreenRect> twoMonitors{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_TRUE(LiesOnADisplay(0, 0, twoMonitors));
    EXPECT_TRUE(LiesOnADisplay(2000, 900, twoMonitors)) << "on the second monitor";
    EXPECT_FALSE(LiesOnADisplay(2000, 1030, twoMonitors)) << "below the shorter second monitor";
    // The right edge is exclusive: the second monitor covers x from 1920 up to 3199, as 1920 +
    // 1280 = 3200.
    EXPECT_FALSE(LiesOnADisplay(3200, 10, twoMonitors)) << "right of both";
    EXPECT_FALSE(LiesOnADisplay(-5, 10, twoMonitors));
    EXPECT_FALSE(LiesOnADisplay(10, 10, {})) << "no display at all";
}

struct WorkAreaCase {
    const char* name;
    ScreenRect workArea;
    ScreenRect expected;
};

class FirstWindow : public ::testing::TestWithParam<WorkAreaCase> {};

// The default 540 x 960 window with a 32-pixel title bar and 2-pixel borders, at least 400 x 600.
TEST_P(FirstWindow, FitsTheWorkAreaWithItsFrameAndKeepsItsShape) {
    const WorkAreaCase& c = GetParam();
    const ScreenRect fitted = FitToWorkArea(540, 960, c.workArea, 32, 2, {400, 600});
    EXPECT_EQ(fitted.x, c.expected.x);
    EXPECT_EQ(fitted.y, c.expected.y);
    EXPECT_EQ(fitted.width, c.expected.width);
    EXPECT_EQ(fitted.height, c.expected.height);
    // The frame's top and the window's bottom lie inside the work area.
    EXPECT_GE(fitted.y - 32, c.workArea.y);
    EXPECT_LE(fitted.y + fitted.height + 2, c.workArea.y + c.workArea.height);
    // Whole pixels cannot keep the ratio exactly: 534 / 950 is about 0.5621 against 0.5625, hence
    // the tolerance.
    EXPECT_NEAR(static_cast<double>(fitted.width) / fitted.height, 540.0 / 960.0, 0.01);
}

// Worked for SecondDisplay: 1024 - 32 - 2 leaves 990 rows, 30 more than the window needs, so y =
// 32 + 15 = 47; x = 1920 + (1280 - 540) / 2 = 2290.
INSTANTIATE_TEST_SUITE_P(Screens, FirstWindow,
                         ::testing::Values(
                             // 1280 x 1024 with a 40-pixel panel at the top: 950 rows below the title bar, and a window
                             // of 534 x 950 there, as tall as fits.
                             WorkAreaCase{"SmallScreenWithATopPanel", {0, 40, 1280, 984}, {373, 72, 534, 950}},
                             // Room enough: the size asked for, in the middle of the room below the title bar.
                             WorkAreaCase{"TallEnough", {0, 0, 1920, 1200}, {690, 135, 540, 960}},
                             WorkAreaCase{"SecondDisplay", {1920, 0, 1280, 1024}, {2290, 47, 540, 960}}),
                         [](const ::testing::TestParamInfo<WorkAreaCase>& row) { return std::string(row.param.name); });

// Only 566 rows remain here, which would make the window about 318 wide, so the minimum wins over
// fitting the work area.
TEST(FirstWindowOnATinyScreen, StaysAtTheGamesSmallestSize) {
    const ScreenRect fitted = FitToWorkArea(540, 960, {0, 0, 800, 600}, 32, 2, {400, 600});
    EXPECT_GE(fitted.width, 400);
    EXPECT_GE(fitted.height, 600);
}

} // namespace
