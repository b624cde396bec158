#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>

#include "rules/StarRun.h"

namespace {

using zelvoria::rules::CountCorrectAnswerInARow;
using zelvoria::rules::StarRunStep;

struct StepCase {
    std::int32_t remaining;
    StarRunStep expected;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.remaining << " to go"; }

class StarRunStepOf : public ::testing::TestWithParam<StepCase> {};

// A sequence of 10 paying 1 star: the answer that finds the countdown at 1 or less pays and
// starts the countdown again; any other brings it one nearer.
TEST_P(StarRunStepOf, PaysOnlyTheAnswerThatEndsTheRun) {
    const StepCase& c = GetParam();
    EXPECT_EQ(CountCorrectAnswerInARow(c.remaining, 10, 1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, StarRunStepOf,
                         ::testing::Values(StepCase{10, {0, 9}}, StepCase{3, {0, 2}}, StepCase{2, {0, 1}},
                                           StepCase{1, {1, 10}}, StepCase{0, {1, 10}}, StepCase{-4, {1, 10}}));

// Correct answers in a row from the start of a game; a life lost after the answers in
// `lostAfter` starts the run again.
std::set<int> StarredAnswers(int answers, const std::set<int>& lostAfter, std::int32_t sequence = 10) {
    std::set<int> starred;
    std::int32_t remaining = sequence;
    for (int answer = 1; answer <= answers; ++answer) {
        const StarRunStep step = CountCorrectAnswerInARow(remaining, sequence, 1);
        remaining = step.remaining;
        if (step.starsToAdd > 0) {
            starred.insert(answer);
        }
        if (lostAfter.contains(answer)) {
            remaining = sequence;
        }
    }
    return starred;
}

TEST(StarRun, TheTenthAndTwentiethCorrectAnswerInARowEachPayAStar) {
    EXPECT_EQ(StarredAnswers(29, {}), (std::set<int>{10, 20}));
}

TEST(StarRun, ALifeLostInBetweenRestartsTheCount) {
    // Seven right, a life lost, then ten more right: the star comes with the 17th.
    EXPECT_EQ(StarredAnswers(20, {7}), (std::set<int>{17}));
}

TEST(StarRun, ARunOfOnePaysEveryAnswer) { EXPECT_EQ(StarredAnswers(3, {}, 1), (std::set<int>{1, 2, 3})); }

} // namespace
