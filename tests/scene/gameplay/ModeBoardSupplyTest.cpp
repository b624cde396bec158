// The play modes' boards as the level screen takes them: an endless run of 500 boards with no
// board shown twice and a difficulty that rises as measured, and the daily challenge's twelve
// boards of a date in order, then no more.

#include "scene/gameplay/ModeBoardSupply.h"
#include "scene/content/LevelContent.h"
#include "scene/gameplay/DailyChallenge.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <vector>

namespace fs = std::filesystem;

namespace zelvoria {
namespace {

std::shared_ptr<const BoardMaker> Maker() {
    static const LevelContent levels = LevelContent::Read(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
    static const auto maker = std::make_shared<const BoardMaker>(levels, fs::path(ZELVORIA_RESOURCES_DIR));
    return maker;
}

double MeanDifficulty(const std::vector<BoardRecord>& boards, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += boards[i].measure->difficulty;
    }
    return sum / double(to - from);
}

TEST(ModeBoardSupply, AnEndlessRunShowsNoBoardTwiceIn500AndGrowsHarderAsMeasured) {
    ModeBoardSupply supply(Maker());
    supply.Begin(PlayMode::Endless, CalendarDate{}, 20270105);
    std::vector<BoardRecord> boards;
    std::vector<float> seconds;
    for (int i = 0; i < 500; ++i) {
        const ModeBoard board = supply.Next();
        ASSERT_TRUE(board.same && board.odd) << i;
        EXPECT_EQ(board.same->width * board.same->height * 4, static_cast<int>(board.same->rgba.size()));
        EXPECT_EQ(board.gridSize, supply.LastBoard().gridSize);
        boards.push_back(supply.LastBoard());
        seconds.push_back(board.seconds);
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
        ASSERT_TRUE(boards[i].measure);
        for (std::size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(boards[i].sameRecipe == boards[j].sameRecipe && boards[i].oddRecipe == boards[j].oddRecipe)
                << "board " << i << " repeats board " << j;
        }
    }
    // Measured on the boards made, in blocks of 100: each harder than the one before, and the
    // last far harder than the first.
    for (std::size_t block = 1; block < 5; ++block) {
        EXPECT_GT(MeanDifficulty(boards, block * 100, block * 100 + 100),
                  MeanDifficulty(boards, block * 100 - 100, block * 100))
            << "block " << block;
    }
    EXPECT_GT(MeanDifficulty(boards, 450, 500), MeanDifficulty(boards, 0, 50) + 3.0);
    EXPECT_GE(boards.back().gridSize, 5);
    // The clock shrinks as the boards grow harder, never below its floor.
    EXPECT_TRUE(std::is_sorted(seconds.rbegin(), seconds.rend()));
    EXPECT_GT(seconds.front(), seconds.back());
    EXPECT_GE(seconds.back(), 7.0f);
}

TEST(ModeBoardSupply, ADailyChallengeHandsOutItsDatesTwelveBoardsInOrderThenNone) {
    const CalendarDate day = *CalendarDate::Parse("2027-07-14");
    ModeBoardSupply supply(Maker());
    supply.Begin(PlayMode::Daily, day, 0);
    for (int i = 0; i < kDailyBoardCount; ++i) {
        const ModeBoard board = supply.Next();
        ASSERT_TRUE(board.same) << i;
        const MadeBoard expected = Maker()->Make(DailyBoardSeed(day, i), DailyBoardAsk(i));
        EXPECT_EQ(supply.LastBoard().sameRecipe, expected.board.sameRecipe) << i;
        EXPECT_EQ(supply.LastBoard().oddRecipe, expected.board.oddRecipe) << i;
        EXPECT_EQ(board.odd->rgba, expected.odd.StraightBytes()) << i;
        EXPECT_EQ(board.seconds, DailyBoardSeconds(i));
    }
    EXPECT_FALSE(supply.Next().same) << "a day has twelve boards";
}

} // namespace
} // namespace zelvoria
