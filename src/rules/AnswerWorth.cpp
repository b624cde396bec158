/*
 * Turns fractional times into the whole seconds that the header's formula prices.
 */
#include "rules/AnswerWorth.h"

#include <algorithm>
#include <cmath>

namespace zelvoria::rules {

AnswerWorth WorthOfTimeLeft(float timeLeft) { return WorthOfWholeSecondsLeft(static_cast<std::int32_t>(timeLeft)); }

AnswerWorth WorthAtBoardStart(float boardTime) {
    // 15.0 gives 14, and so does 14.5.
    const auto wholeSeconds = static_cast<std::int32_t>(std::ceil(boardTime)) - 1;
    return WorthOfWholeSecondsLeft(std::max(0, wholeSeconds));
}

} // namespace zelvoria::rules
