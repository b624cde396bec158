#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvoria {

// The persisted player record. A new record is all zero, false and empty. The field order is the
// order of the members in its JSON text.
struct GameDataDto {
    std::int32_t levelIndex = 0;
    std::int32_t lastUnlockedLevelIndex = 0;
    std::int32_t life = 0;
    std::int32_t diamond = 0;
    std::int32_t star = 0;
    std::int32_t score = 0;
    std::int32_t highestScore = 0;
    bool musicMuted = false;
    bool soundMuted = false;
    bool darkMode = false;
    bool allAdsRemoved = false;
    bool allLevelsUnlocked = false;
    bool levelSizeHalvedRefactorCompleted = false;
    bool allAdsRemovedFor24Hours = false;
    std::int32_t removeAdsFor24HoursWatchCounter = 0;
    std::string removeAdsFor24HoursStartTime;

    // One compact JSON object, members in field order, text as UTF-8 (not escaped).
    [[nodiscard]] std::string ToJson() const;
    // Matches members by name: a missing member keeps its new-record value and an unknown member is
    // ignored, so records written by versions with fewer fields still load. Throws
    // GameDataUnreadableError for text that is not a JSON object or a member of the wrong type.
    [[nodiscard]] static GameDataDto FromJson(std::string_view text);

    friend bool operator==(const GameDataDto&, const GameDataDto&) = default;
};

} // namespace zelvoria
