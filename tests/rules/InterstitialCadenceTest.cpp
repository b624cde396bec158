/*
 * Checks after which finished boards an interstitial is due. The cadence objects are const and
 * keep no count: each call takes the boards still remaining and returns the new number, which the
 * caller must store and pass on. DueBoards plays a whole run that way for the table of cases, and
 * the plain tests check single transitions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>

#include "rules/InterstitialCadence.h"

namespace {

using zelvoria::rules::InterstitialCadence;

// A run of finished boards as the game manager counts them: `failedAt` the boards whose
// interstitial could not be shown, a rewarded video earned after board `rewardAfter`, and
// interstitials removed (for good or for the day) throughout when `removed`.
struct RunCase {
    const char* name;
    int boards;
    std::set<int> failedAt;
    std::optional<int> rewardAfter;
    bool removed;
    std::set<int> due; // the boards after which an interstitial is asked for
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

// Returns the boards that were due and leaves the final countdown in `remaining`, whose value on
// entry is overwritten.
std::set<int> DueBoards(const RunCase& c, std::int32_t& remaining) {
    const InterstitialCadence cadence; // the defaults: the first after 5 boards, then every 10
    remaining = cadence.AtStart();
    std::set<int> due;
    for (int board = 1; board <= c.boards; ++board) {
        const InterstitialCadence::Turn turn = cadence.CountFinishedBoard(remaining, c.removed);
        remaining = turn.remaining;
        if (turn.due) {
            due.insert(board);
            // The countdown is set to the whole period first and then corrected by the outcome. A
            // failure at board 5 turns 10 into 5, so board 10 is due next.
            remaining = cadence.AfterInterstitialShown();
            remaining = cadence.AfterResume(remaining, !c.failedAt.contains(board));
        }
        // Runs after the interstitial step, so a reward on the same board has the last word. An
        // empty rewardAfter equals no board. A reward after board 3 restarts the count at 10,
        // which makes board 13 due.
        if (c.rewardAfter == board) {
            remaining = cadence.AfterRewardEarned();
        }
    }
    return due;
}

class InterstitialRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(InterstitialRun, AsksOnTheBoardsItIsDue) {
    const RunCase& c = GetParam();
    std::int32_t remaining = 0;
    EXPECT_EQ(DueBoards(c, remaining), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, InterstitialRun,
    ::testing::Values(
        RunCase{"the first after the 5th board, then every 10th", 35, {}, std::nullopt, false, {5, 15, 25, 35}},
        RunCase{"one that fails at board 5 is tried again at board 10", 20, {5}, std::nullopt, false, {5, 10, 20}},
        RunCase{"a rewarded video puts the next a whole period away", 20, {}, 3, false, {13}},
        RunCase{"a video just after one was shown", 30, {}, 5, false, {5, 15, 25}},
        RunCase{"boards are not counted while ads are removed", 100, {}, std::nullopt, true, {}}));

TEST(InterstitialCadence, BoardsOneToFourAreNotDueAndTheFifthIs) {
    const InterstitialCadence cadence;
    std::int32_t remaining = cadence.AtStart();
    for (int board = 1; board <= 4; ++board) {
        const InterstitialCadence::Turn turn = cadence.CountFinishedBoard(remaining, false);
        EXPECT_FALSE(turn.due) << board;
        remaining = turn.remaining;
    }
    EXPECT_TRUE(cadence.CountFinishedBoard(remaining, false).due);
}

TEST(InterstitialCadence, AHundredBoardsWithAdsRemovedLeaveTheCountdownWhereItWas) {
    // 100 boards are far more than the first 5, so counting even some of them would show in the
    // countdown.
    const RunCase removed{"removed", 100, {}, std::nullopt, true, {}};
    std::int32_t remaining = 0;
    (void)DueBoards(removed, remaining);
    EXPECT_EQ(remaining, InterstitialCadence{}.AtStart());
}

TEST(InterstitialCadence, AnInterstitialThatWasShownKeepsTheWholePeriodAndOneThatWasNotHalvesIt) {
    const InterstitialCadence cadence{5, 10};
    EXPECT_EQ(cadence.AfterResume(cadence.AfterInterstitialShown(), true), 10);
    EXPECT_EQ(cadence.AfterResume(cadence.AfterInterstitialShown(), false), 5);
    // 7 / 2 is rounded down to 3.
    EXPECT_EQ((InterstitialCadence{3, 7}.AfterResume(7, false)), 3) << "half a period, in whole boards";
}

} // namespace
