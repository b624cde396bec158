#pragma once
// Lives: how many a game starts with, what is won and lost, and when the game is over.

#include <cstdint>

namespace zelvoria::rules {

// A new game, a restart and a continue after game over all start with three lives.
inline constexpr std::int32_t kLivesOfANewGame = 3;
// A completed level gives one life, and so does the extra-life video on the level completed screen.
inline constexpr std::int32_t kLivesForACompletedLevel = 1;
inline constexpr std::int32_t kLivesForAnExtraLifeVideo = 1;

// A wrong answer or an expired countdown takes one life.
[[nodiscard]] constexpr std::int32_t LivesAfterALifeLost(std::int32_t lives) { return lives - 1; }

// The game is over when no life is left.
[[nodiscard]] constexpr bool IsGameOver(std::int32_t lives) { return lives < 1; }

} // namespace zelvoria::rules
