/*
 * Checks the geometry behind moving the focus with arrow keys, on plain rectangles and without an
 * engine. Three questions are covered: which candidate lies next in a direction, which one to
 * enter when nothing has the focus yet, and which one is nearest to a point. The answers are
 * indices into the candidate list, or nullopt when no candidate fits, so the order of the lists
 * matters. The first two run as tables of named cases, the third as a plain test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/FocusNavigation.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// A 3 × 3 board of 100-pixel tiles 20 apart from (100, 100), indices 0 to 8 in reading order; 9 a
// wide button under it; 10 a small button up to the right, in line with no row.
std::vector<Rect> Board() {
    // The index is row * 3 + column, so tile 4 starts at (220, 220) and tile 8 at (340, 340). The
    // y axis points down.
    std::vector<Rect> rects;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            rects.push_back(
                {100.0f + 120.0f * static_cast<float>(column), 100.0f + 120.0f * static_cast<float>(row), 100, 100});
        }
    }
    // Spans x from 100 to 440, exactly the width of the board, so it is in line with all three
    // columns. Its middle, x = 270, is also that of the middle column.
    rects.push_back({100, 500, 340, 60});
    // Covers y from 40 to 80 and ends above the first row, which starts at 100.
    rects.push_back({560, 40, 40, 40});
    return rects;
}

// The focused rectangle may itself be among the candidates, as it is in the board cases, and must
// not be the answer.
struct NeighbourCase {
    const char* name;
    Rect from;
    std::vector<Rect> candidates;
    FocusDirection direction;
    std::optional<std::size_t> expected;
};

class FocusNeighbour : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(FocusNeighbour, GoesWhereThePlayerLooks) {
    const NeighbourCase& c = GetParam();
    EXPECT_EQ(FindFocusNeighbour(c.from, c.direction, c.candidates), c.expected);
}

const Rect kTile{0, 0, 100, 100};

// Being ahead means starting beyond the focus: tile 5 ends at x = 440, so a button from 380 to 460
// is not to its right, while one from 560 is. Sideways, the candidate in line wins even at 600
// against one beside at 150. Downwards, one beside wins if it ends before the one in line begins:
// 170 is less than 900, but 370 is not less than 300. In the tie, both candidates overlap the
// tile's height by 40, so list order decides. The last argument turns the descriptions into test
// names.
INSTANTIATE_TEST_SUITE_P(
    FocusNavigation, FocusNeighbour,
    ::testing::Values(
        NeighbourCase{"middle tile right is the next in its row", Board()[4], Board(), FocusDirection::Right, 5},
        NeighbourCase{"middle tile left", Board()[4], Board(), FocusDirection::Left, 3},
        NeighbourCase{"middle tile up is the one above", Board()[4], Board(), FocusDirection::Up, 1},
        NeighbourCase{"middle tile down", Board()[4], Board(), FocusDirection::Down, 7},
        NeighbourCase{"left edge has nowhere to go left", Board()[3], Board(), FocusDirection::Left, std::nullopt},
        NeighbourCase{"bottom right has nowhere down but the wide button", Board()[8], Board(), FocusDirection::Down,
                      9},
        NeighbourCase{"wide button has nowhere to go down", Board()[9], Board(), FocusDirection::Down, std::nullopt},
        NeighbourCase{"from the wide button up to the tile over its middle", Board()[9], Board(), FocusDirection::Up,
                      7},
        NeighbourCase{"right edge goes to the only button that way though out of line", Board()[5], Board(),
                      FocusDirection::Right, 10},
        NeighbourCase{"top row up reaches the button above", Board()[1], Board(), FocusDirection::Up, 10},
        NeighbourCase{"the board's last column is not beside a button reaching a little further",
                      Board()[5],
                      {Board()[5], {380, 0, 80, 60}},
                      FocusDirection::Right,
                      std::nullopt},
        NeighbourCase{"sideways one in line however far beats one beside",
                      kTile,
                      {{150, 150, 50, 50}, {600, 20, 50, 50}},
                      FocusDirection::Right,
                      1},
        NeighbourCase{"downwards one beside wholly nearer beats one in line far away",
                      kTile,
                      {{20, 900, 50, 50}, {150, 120, 50, 50}},
                      FocusDirection::Down,
                      1},
        NeighbourCase{"downwards one in line beats one beside that reaches further",
                      kTile,
                      {{20, 300, 50, 50}, {150, 320, 50, 50}},
                      FocusDirection::Down,
                      0},
        NeighbourCase{
            "the nearer of two in the row", kTile, {{400, 0, 100, 100}, {200, 0, 100, 100}}, FocusDirection::Right, 1},
        NeighbourCase{"of two just as near the first listed",
                      kTile,
                      {{200, -60, 100, 100}, {200, 60, 100, 100}},
                      FocusDirection::Right,
                      0},
        NeighbourCase{"a rectangle around the focus lies no way",
                      kTile,
                      {{-10, -10, 200, 200}},
                      FocusDirection::Right,
                      std::nullopt},
        NeighbourCase{"one behind is not ahead", kTile, {{-300, 0, 100, 100}}, FocusDirection::Right, std::nullopt}),
    [](const ::testing::TestParamInfo<NeighbourCase>& row) { return testing_support::CaseName(row.param.name); });

// There is no starting rectangle here: the screen's size and the direction take its place.
struct EntryCase {
    const char* name;
    std::vector<Rect> candidates;
    FocusDirection direction;
    std::optional<std::size_t> expected;
};

class FocusEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FocusEntry, ComesInFromTheSideTheArrowComesFrom) {
    const EntryCase& c = GetParam();
    // The screen's middle is (270, 480); the entry cases place rectangles exactly on one of these
    // coordinates.
    EXPECT_EQ(FindFocusEntry({540, 960}, c.direction, c.candidates), c.expected);
}

// A row of three at the top, one at the bottom's middle; a column at the left's middle.
const std::vector<Rect> kMenu{{20, 100, 60, 60}, {240, 100, 60, 60}, {460, 100, 60, 60}, {240, 800, 60, 60}};
// The second rectangle's middle is at y = 450 + 30 = 480, level with the screen's middle, while
// the first one's is at 130.
const std::vector<Rect> kSides{{20, 100, 60, 60}, {20, 450, 60, 60}, {460, 450, 60, 60}};

// The arrow picks the side, then closeness to the screen's middle decides. Down finds three
// candidates at y = 100 and takes the one centred on x = 270; Right finds two at x = 20 and takes
// the one centred on y = 480.
INSTANTIATE_TEST_SUITE_P(
    FocusNavigation, FocusEntry,
    ::testing::Values(EntryCase{"down starts at the top in the middle", kMenu, FocusDirection::Down, 1},
                      EntryCase{"up starts at the bottom", kMenu, FocusDirection::Up, 3},
                      EntryCase{"right starts at the left edge level with the middle", kSides, FocusDirection::Right,
                                1},
                      EntryCase{"left starts at the right edge", kSides, FocusDirection::Left, 2},
                      EntryCase{"nothing to enter", {}, FocusDirection::Down, std::nullopt}),
    [](const ::testing::TestParamInfo<EntryCase>& row) { return testing_support::CaseName(row.param.name); });

TEST(FocusNavigation, TheNearestIsMeasuredBetweenMiddles) {
    const std::vector<Rect> rects{{0, 0, 10, 10}, {100, 100, 10, 10}, {40, 40, 100, 100}};
    // The second one's middle (105, 105) is 10 away on each axis, the big one's only 5.
    EXPECT_EQ(FindNearestFocus({95, 95}, rects), 2u) << "the big one's middle is (90, 90)";
    EXPECT_EQ(FindNearestFocus({4, 4}, rects), 0u);
    // With no candidates there is no index to give, so the answer is empty rather than 0.
    EXPECT_EQ(FindNearestFocus({4, 4}, {}), std::nullopt);
}

} // namespace
