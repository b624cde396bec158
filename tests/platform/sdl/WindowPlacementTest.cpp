/*
 * Checks the stored text form of a window's placement and the test of whether a position lies on a
 * display. Good entries must survive formatting and parsing, and one exact string is pinned so
 * that the form itself cannot change unnoticed. Unusable entries must parse to nothing at all, not
 * to a partly filled placement.
 */
#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>
#include <string>

using platform::FormatWindowPlacement;
using platform::LiesOnADisplay;
using platform::ParseWindowPlacement;
using platform::ScreenRect;
using platform::WindowPlacement;

namespace {

TEST(WindowPlacement, AnEntryReadsBackAsWritten) {
    // The second entry has a negative x, as for a monitor left of the main one, so a minus sign
    // must be accepted in a position though not in a size.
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

TEST_P(UnusableWindowPlacement, IsNotUsed) { EXPECT_EQ(ParseWindowPlacement(GetParam().text), std::nullopt); }

// Names become test names, so they must be unique and hold no spaces or punctuation.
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
    // The second monitor covers y 0 to 1023. Row 1030 would fit the first one's height of 1080, so
    // each display must be tested with its own size.
    EXPECT_FALSE(LiesOnADisplay(2000, 1030, twoMonitors)) << "below the shorter second monitor";
    // 1920 + 1280 = 3200, so the right edge itself already counts as outside.
    EXPECT_FALSE(LiesOnADisplay(3200, 10, twoMonitors)) << "right of both";
    EXPECT_FALSE(LiesOnADisplay(-5, 10, twoMonitors));
    EXPECT_FALSE(LiesOnADisplay(10, 10, {})) << "no display at all";
}

} // namespace
