/*
 * Checks three rules of moving through the levels: what follows a solved board, how far playing a
 * level raises the last unlocked one, and which levels may be opened. The functions get their
 * whole state as arguments, so each case is independent and needs no set-up. Levels are counted in
 * two ways here: indices start at 0, while puzzle level ids start at 1.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "rules/LevelProgress.h"

namespace {

using zelvoria::rules::AfterSolvedBoard;
using zelvoria::rules::IsLevelUnlocked;
using zelvoria::rules::LastUnlockedLevelIndexAfterPlaying;
using zelvoria::rules::WhatFollowsASolvedBoard;

// The indices start at 0 and stand next to counts, so the last board of three has levelSubIndex 2
// and the last level of five has levelIndex 4.
struct SolvedCase {
    const char* name;
    std::int32_t levelSubIndex;
    std::size_t subLevelCount;
    std::int32_t levelIndex;
    std::size_t levelCount;
    AfterSolvedBoard expected;
};

void PrintTo(const SolvedCase& c, std::ostream* out) { *out << c.name; }

class SolvedBoard : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedBoard, LeadsToTheNextBoardTheNextLevelOrTheEndOfTheGame) {
    const SolvedCase& c = GetParam();
    // The board is decided before the level: with boards left, even the last level (index 4 of 5)
    // leads to NextSubLevel. Only after a level's last board does the level's own place choose
    // between LevelCompleted and AllLevelsCompleted.
    EXPECT_EQ(WhatFollowsASolvedBoard(c.levelSubIndex, c.subLevelCount, c.levelIndex, c.levelCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SolvedBoard,
    ::testing::Values(SolvedCase{"first of three boards", 0, 3, 0, 5, AfterSolvedBoard::NextSubLevel},
                      SolvedCase{"second of three boards", 1, 3, 4, 5, AfterSolvedBoard::NextSubLevel},
                      SolvedCase{"last board of a level", 2, 3, 0, 5, AfterSolvedBoard::LevelCompleted},
                      SolvedCase{"last board of the next to last level", 2, 3, 3, 5, AfterSolvedBoard::LevelCompleted},
                      SolvedCase{"last board of the last level", 2, 3, 4, 5, AfterSolvedBoard::AllLevelsCompleted},
                      SolvedCase{"a one-board level", 0, 1, 0, 2, AfterSolvedBoard::LevelCompleted},
                      SolvedCase{"a one-level game", 0, 1, 0, 1, AfterSolvedBoard::AllLevelsCompleted}));

TEST(LevelProgress, PlayingALevelBeyondTheLastUnlockedRaisesItAndPlayingAnEarlierOneKeepsIt) {
    // Level 5 with level 3 reached raises it to 5; level 2 afterwards leaves 5.
    EXPECT_EQ(LastUnlockedLevelIndexAfterPlaying(5, 3), 5);
    // The result is the larger of the two values, so going back to an earlier level locks nothing
    // again.
    EXPECT_EQ(LastUnlockedLevelIndexAfterPlaying(2, 5), 5);
    EXPECT_EQ(LastUnlockedLevelIndexAfterPlaying(4, 4), 4);
}

struct UnlockCase {
    std::int32_t puzzleLevelId;
    std::int32_t lastUnlockedLevelIndex;
    bool allLevelsUnlocked;
    bool unlocked;
};

// Names the inputs of a failing case, as these cases carry no name of their own.
void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << "level id " << c.puzzleLevelId << ", last unlocked " << c.lastUnlockedLevelIndex
         << (c.allLevelsUnlocked ? ", all unlocked" : "");
}

class LevelUnlocked : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(LevelUnlocked, OnceTheLevelBeforeItIsReachedOrWhenAllAreUnlocked) {
    const UnlockCase& c = GetParam();
    // A level is open when its id minus 1 is at most the last unlocked index: id 4 needs index 3,
    // so 2 keeps it locked and 3 or 7 opens it. Id 1 is open from the start, at index 0. The
    // all-unlocked flag overrides the comparison.
    EXPECT_EQ(IsLevelUnlocked(c.puzzleLevelId, c.lastUnlockedLevelIndex, c.allLevelsUnlocked), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelUnlocked,
                         ::testing::Values(UnlockCase{1, 0, false, true}, UnlockCase{2, 0, false, false},
                                           UnlockCase{4, 2, false, false}, UnlockCase{4, 3, false, true},
                                           UnlockCase{4, 7, false, true}, UnlockCase{4, 0, true, true},
                                           UnlockCase{40, 0, true, true}));

} // namespace
