#pragma once
// What a correct answer earns for the time left on its board. The timer prices the answer on
// every frame, and a new board prices it before its first frame; both ask here.

#include <cstdint>

namespace zelvoria::rules {

struct AnswerWorth {
    std::int32_t score = 0;
    std::int32_t diamond = 0;

    friend bool operator==(const AnswerWorth&, const AnswerWorth&) = default;
};

// With w whole seconds left: w + 1 points and w / 5 + 1 diamonds. A 15-second board pays 15 … 1
// points, 3 diamonds from 10 seconds up, 2 from 5 to 9, 1 below 5.
[[nodiscard]] constexpr AnswerWorth WorthOfWholeSecondsLeft(std::int32_t wholeSeconds) {
    return {wholeSeconds + 1, wholeSeconds / 5 + 1};
}

// The time left cut towards zero to whole seconds: the frame that overshoots to -0.2 s still
// counts 0 seconds and pays 1 point and 1 diamond.
[[nodiscard]] AnswerWorth WorthOfTimeLeft(float timeLeft);

// A board that has not run a frame yet is worth what its first frame will make it: the whole
// seconds just under its full time, so the full time itself never counts (a 15-second board
// starts at 15 points, never 16).
[[nodiscard]] AnswerWorth WorthAtBoardStart(float boardTime);

// Relaxed mode has no clock, so no time bonus: every correct answer scores the same 5 points, and
// no diamonds, which are the time bonus of the timed game.
inline constexpr AnswerWorth kRelaxedAnswerWorth{5, 0};

} // namespace zelvoria::rules
