#pragma once

#include <cstdint>
#include <string>

namespace zelvoria {

// What one autoplay run saw: the bot's own counts of what the game reported, and the player data
// as the game left it.
struct AutoplayReport {
    std::int32_t boards = 0;
    std::int32_t correct = 0;
    std::int32_t wrong = 0;
    std::int32_t timeouts = 0;
    std::int32_t livesLost = 0;
    std::int32_t levelsCompleted = 0;
    std::int32_t gameOvers = 0;
    std::int32_t interstitialsRequested = 0;
    std::int32_t interstitialsShown = 0;
    std::int32_t score = 0;
    std::int32_t highestScore = 0;
    std::int32_t diamond = 0;
    std::int32_t star = 0;
    std::int32_t life = 0;
    std::int32_t levelIndex = 0;
    std::int32_t lastUnlockedLevelIndex = 0;
    std::int64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    // What was spent (always 0 unless the bot spends): hints bought and the diamonds they cost,
    // continues bought and the stars they cost.
    std::int32_t hints = 0;
    std::int32_t diamondsSpent = 0;
    std::int32_t continues = 0;
    std::int32_t starsSpent = 0;

    // One line of JSON, members in this order.
    [[nodiscard]] std::string ToJson() const;
};

} // namespace zelvoria
