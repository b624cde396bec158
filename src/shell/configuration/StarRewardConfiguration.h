#pragma once
// The star run: how many correct answers in a row earn how many stars.

#include <cstdint>

namespace zelvoria {

struct StarRewardConfiguration {
    std::int32_t correctAnswerSequenceForStarReward = 10;
    std::int32_t starRewardForCorrectAnswerSequence = 1;
};

} // namespace zelvoria
