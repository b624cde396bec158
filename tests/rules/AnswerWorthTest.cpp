#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "rules/AnswerWorth.h"

namespace {

using zelvoria::rules::AnswerWorth;
using zelvoria::rules::WorthAtBoardStart;
using zelvoria::rules::WorthOfTimeLeft;
using zelvoria::rules::WorthOfWholeSecondsLeft;

struct TimeLeftCase {
    float timeLeft;
    std::int32_t score;
    std::int32_t diamond;
};

void PrintTo(const TimeLeftCase& c, std::ostream* out) { *out << c.timeLeft << " s left"; }

class AnswerWorthForTimeLeft : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(AnswerWorthForTimeLeft, PaysTheWholeSecondsLeftPlusOneAndADiamondForEveryFiveOfThem) {
    const TimeLeftCase& c = GetParam();
    EXPECT_EQ(WorthOfTimeLeft(c.timeLeft), (AnswerWorth{c.score, c.diamond}));
}

// A 15-second board: 15 points at best and 1 in the last second; 3 diamonds while 10 or more
// seconds are left, 2 from 9.99 down to 5, 1 below 5; the frame that overshoots zero still pays.
INSTANTIATE_TEST_SUITE_P(Rules, AnswerWorthForTimeLeft,
                         ::testing::Values(TimeLeftCase{14.99f, 15, 3}, TimeLeftCase{14.0f, 15, 3},
                                           TimeLeftCase{13.99f, 14, 3}, TimeLeftCase{10.0f, 11, 3},
                                           TimeLeftCase{9.99f, 10, 2}, TimeLeftCase{5.0f, 6, 2},
                                           TimeLeftCase{4.99f, 5, 1}, TimeLeftCase{1.0f, 2, 1},
                                           TimeLeftCase{0.99f, 1, 1}, TimeLeftCase{0.3f, 1, 1},
                                           TimeLeftCase{-0.2f, 1, 1}));

TEST(AnswerWorth, EveryWholeSecondOfAFifteenSecondBoardPaysItsPointsAndItsDiamonds) {
    for (std::int32_t seconds = 0; seconds <= 14; ++seconds) {
        const std::int32_t diamonds = seconds >= 10 ? 3 : (seconds >= 5 ? 2 : 1);
        EXPECT_EQ(WorthOfWholeSecondsLeft(seconds), (AnswerWorth{seconds + 1, diamonds})) << seconds << " s left";
    }
}

struct BoardStartCase {
    float boardTime;
    std::int32_t score;
    std::int32_t diamond;
};

void PrintTo(const BoardStartCase& c, std::ostream* out) { *out << c.boardTime << " s board"; }

class AnswerWorthAtBoardStart : public ::testing::TestWithParam<BoardStartCase> {};

TEST_P(AnswerWorthAtBoardStart, IsWhatTheBoardsFirstFrameMakesItSoTheFullTimeNeverCounts) {
    const BoardStartCase& c = GetParam();
    EXPECT_EQ(WorthAtBoardStart(c.boardTime), (AnswerWorth{c.score, c.diamond}));
    // A tap before the timer's first frame and a tap just after it are worth the same.
    EXPECT_EQ(WorthAtBoardStart(c.boardTime), WorthOfTimeLeft(c.boardTime - 1.0f / 60.0f));
}

// The default 15 seconds, the 8 seconds of the 2 × 2 levels, and level times that are not whole.
INSTANTIATE_TEST_SUITE_P(Rules, AnswerWorthAtBoardStart,
                         ::testing::Values(BoardStartCase{15.0f, 15, 3}, BoardStartCase{8.0f, 8, 2},
                                           BoardStartCase{10.0f, 10, 2}, BoardStartCase{2.5f, 3, 1},
                                           BoardStartCase{1.0f, 1, 1}));

} // namespace
