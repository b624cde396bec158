#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

// What reading a record had to mend, one line for the log each.
struct GameDataMendings {
    std::vector<std::string> lines;
    // A member was reset or cut (a wrong type, an absurd length), not only brought into its range:
    // the stored text then holds something the record no longer does.
    bool memberReset = false;
};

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

    // Every count (lives, diamonds, stars, scores, the watch counter) and level index lies in
    // 0 … kMaxCount; the start-time text is a date, never longer than kMaxTextLength.
    static constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    static constexpr std::size_t kMaxTextLength = 256;

    // One compact JSON object, members in field order, text as UTF-8 (not escaped).
    [[nodiscard]] std::string ToJson() const;
    // Matches members by name: a missing member keeps its new-record value and an unknown member is
    // ignored, so records written by versions with fewer fields still load. A member of the wrong
    // type is reset to its new-record value and the rest kept; a number out of range is brought
    // into it; a text of absurd length is cleared. Each of these adds a line to `mendings` when
    // given. Throws GameDataUnreadableError for text that is not a JSON object at all. A pure
    // function of the text.
    [[nodiscard]] static GameDataDto FromJson(std::string_view text, GameDataMendings* mendings = nullptr);

    friend bool operator==(const GameDataDto&, const GameDataDto&) = default;
};

} // namespace zelvoria
