#pragma once
// The run of correct answers towards the next star. The countdown lives in the player data (in
// memory only); a new game, a continue and every lost life set it back to the full sequence.

#include <cstdint>

namespace zelvoria::rules {

struct StarRunStep {
    std::int32_t starsToAdd = 0;
    std::int32_t remaining = 0; // the countdown to store back

    friend bool operator==(const StarRunStep&, const StarRunStep&) = default;
};

// One more correct answer: the countdown drops by one; when that leaves it at 0 or below, the
// answer pays `starReward` stars and the countdown starts again at `sequence`. With a sequence of
// 10, the 10th, 20th, … correct answer in a row each pays a star.
[[nodiscard]] constexpr StarRunStep CountCorrectAnswerInARow(std::int32_t remaining, std::int32_t sequence,
                                                             std::int32_t starReward) {
    const std::int32_t left = remaining - 1;
    if (left <= 0) {
        return {starReward, sequence};
    }
    return {0, left};
}

} // namespace zelvoria::rules
