#pragma once
// Where a solved board leads, and which levels are open to play.

#include <cstddef>
#include <cstdint>

namespace zelvoria::rules {

enum class AfterSolvedBoard {
    NextSubLevel,      // the next board of the same level
    LevelCompleted,    // the next level, with one more life, after the level completed screen
    AllLevelsCompleted // the last board of the last level: the end of the game
};

[[nodiscard]] constexpr AfterSolvedBoard WhatFollowsASolvedBoard(std::int32_t levelSubIndex, std::size_t subLevelCount,
                                                                 std::int32_t levelIndex, std::size_t levelCount) {
    if (static_cast<std::size_t>(levelSubIndex + 1) < subLevelCount) {
        return AfterSolvedBoard::NextSubLevel;
    }
    if (static_cast<std::size_t>(levelIndex + 1) < levelCount) {
        return AfterSolvedBoard::LevelCompleted;
    }
    return AfterSolvedBoard::AllLevelsCompleted;
}

// Playing a level unlocks it: the last unlocked index only ever rises with the level index.
[[nodiscard]] constexpr std::int32_t LastUnlockedLevelIndexAfterPlaying(std::int32_t levelIndex,
                                                                        std::int32_t lastUnlockedLevelIndex) {
    return levelIndex > lastUnlockedLevelIndex ? levelIndex : lastUnlockedLevelIndex;
}

// A level (its id counts from 1) is open when every level is unlocked, or when the level before
// it has been reached.
[[nodiscard]] constexpr bool IsLevelUnlocked(std::int32_t puzzleLevelId, std::int32_t lastUnlockedLevelIndex,
                                             bool allLevelsUnlocked) {
    return allLevelsUnlocked || puzzleLevelId - 1 <= lastUnlockedLevelIndex;
}

} // namespace zelvoria::rules
