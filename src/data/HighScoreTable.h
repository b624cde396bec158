#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

// One of the best games: its score, the level it reached (from 1; 0 when not known) and the day
// it was played ("2027-01-05"; empty when not known).
struct HighScoreLine {
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::string date;

    friend bool operator==(const HighScoreLine&, const HighScoreLine&) = default;
};

// The ten best games, best first, in an entry of their own beside the record. A game is on the
// table from its first points: its line follows its score and level as they rise, so a game cut
// short or continued after a game over is counted as far as it went. The record's highest score
// is always the first line (a best game played before the table was kept shows without its level
// and date). Main thread only.
class HighScoreTable {
public:
    static constexpr std::string_view kHighScoresKey = "highScores";
    static constexpr std::size_t kLineCount = 10;

    HighScoreTable() = delete;

    // Loaded on first use. An entry that cannot be opened is kept aside as a damaged record is,
    // logged, and a new table started; the record is left as it is.
    [[nodiscard]] static const std::vector<HighScoreLine>& GetLines();

    // The game stored a new score in the record: 0 begins a new game, a higher one moves the
    // game's line. The menus and the level screen call it right after GameDataManager::SetScore.
    static void OnScoreChanged(std::int32_t score, std::int32_t levelIndex);
    // The game moved on to another level: the game's line reaches it too.
    static void OnLevelChanged(std::int32_t levelIndex);

    // The stored text of a table: [{"score":N,"level":N,"date":"YYYY-MM-DD"}, …], best first.
    [[nodiscard]] static std::string ToJson(const std::vector<HighScoreLine>& lines);
    // Throws std::invalid_argument saying what is wrong. More than ten lines keep the ten best.
    [[nodiscard]] static std::vector<HighScoreLine> FromJson(std::string_view text);

    // As at a start of the application: the next read goes to the store again.
    static void ResetInMemoryState();

private:
    struct Line {
        HighScoreLine line;
        // The game of this run that the line follows; 0 for games of earlier runs.
        std::uint64_t game = 0;
    };

    [[nodiscard]] static std::vector<Line>& Lines();
    static void Load();
    static void KeepBest();
    static void Save();

    inline static std::optional<std::vector<Line>> _lines;
    inline static std::vector<HighScoreLine> _shown;
    inline static std::uint64_t _currentGame = 0;
    inline static std::uint64_t _lastGame = 0;
};

} // namespace zelvoria
