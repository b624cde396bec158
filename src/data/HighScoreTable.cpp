/*
 * Keeps the list of best games, sorted by score and cut to kLineCount, as a JSON entry beside the
 * player record. The list is loaded from GameDataManager on first use and then lives in memory,
 * where each line also carries the number of the game that made it, 0 for lines from storage.
 * Score changes find or add the running game's line by that number, re-sort and save; level
 * changes only raise the level on that line. The game numbers are not stored, so after a reload
 * old lines can no longer be changed by a running game.
 */
#include "data/HighScoreTable.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zelvoria {

namespace {

// Reads as 64 bits before the range check, so 2147483648 is refused instead of wrapping to a
// negative count. A fraction such as 5.0 is refused too. `index` counts from 0, the message from
// 1.
std::int32_t CountMember(const nlohmann::json& line, const char* name, std::size_t index) {
    const auto found = line.find(name);
    if (found == line.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0 ||
        found->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument("line " + std::to_string(index + 1) + ": \"" + name +
                                    "\" is not a count from 0 to 2147483647");
    }
    return static_cast<std::int32_t>(found->get<std::int64_t>());
}

// Checks the shape only, ten characters with digits around two dashes: "2024-99-99" passes,
// "2024-1-05" does not.
bool IsDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

// Strictly greater, as sorting requires; equal scores count as ties and a stable sort leaves them
// in their order.
bool Better(const HighScoreLine& a, const HighScoreLine& b) { return a.score > b.score; }

} // namespace

std::string HighScoreTable::ToJson(const std::vector<HighScoreLine>& lines) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const HighScoreLine& line : lines) {
        nlohmann::ordered_json member;
        member["score"] = line.score;
        member["level"] = line.level;
        member["date"] = line.date;
        table.push_back(std::move(member));
    }
    return table.dump();
}

std::vector<HighScoreLine> HighScoreTable::FromJson(std::string_view text) {
    // With exceptions turned off, bad JSON gives a discarded value, which is then reported as
    // invalid_argument like every other fault found here.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (table.is_discarded()) {
        throw std::invalid_argument("not JSON");
    }
    if (!table.is_array()) {
        throw std::invalid_argument("not a list of games");
    }
    std::vector<HighScoreLine> lines;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const nlohmann::json& member = table[i];
        if (!member.is_object()) {
            throw std::invalid_argument("line " + std::to_string(i + 1) + " is not a game");
        }
        HighScoreLine line;
        line.score = CountMember(member, "score", i);
        line.level = CountMember(member, "level", i);
        // An empty date is valid: Load writes one for a best score whose day is unknown.
        const auto date = member.find("date");
        if (date == member.end() || !date->is_string() ||
            (!date->get<std::string>().empty() && !IsDay(date->get<std::string>()))) {
            throw std::invalid_argument("line " + std::to_string(i + 1) + ": \"date\" is not a day (YYYY-MM-DD)");
        }
        line.date = date->get<std::string>();
        lines.push_back(std::move(line));
    }
    // The stored order is not relied on. Sorting comes before cutting, so the lines dropped are
    // the lowest scores.
    std::stable_sort(lines.begin(), lines.end(), Better);
    if (lines.size() > kLineCount) {
        lines.resize(kLineCount);
    }
    return lines;
}

// _lastGame is not reset, so the next game gets a new number.
void HighScoreTable::ResetInMemoryState() {
    _lines.reset();
    _shown.clear();
    _currentGame = 0;
}

std::vector<HighScoreTable::Line>& HighScoreTable::Lines() {
    if (!_lines) {
        Load();
    }
    return *_lines;
}

void HighScoreTable::Load() {
    // The table exists, empty, before anything is read, so a failed read still leaves Lines()
    // something to return and is not tried again at each call.
    _lines.emplace();
    std::optional<std::string> text;
    try {
        text = GameDataManager::ReadSideEntry(kHighScoresKey);
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error(std::string("The high-score table could not be read: ") + error.what());
    }
    bool mended = false;
    if (text) {
        try {
            for (HighScoreLine& line : FromJson(*text)) {
                _lines->push_back({std::move(line), 0});
            }
        } catch (const std::invalid_argument& error) {
            // The unreadable text must be kept aside before a new table may replace it. If that
            // fails, `mended` stays false, so this failure by itself causes no save.
            try {
                const std::string keptAt = GameDataManager::KeepUnreadableEntry(kHighScoresKey, *text);
                engine::Log::Error(std::string("The high-score table could not be opened (") + error.what() +
                                   "); its stored text was kept in " + keptAt + " and a new table was started");
                mended = true;
            } catch (const platform::PreferencesStoreError& keepError) {
                engine::Log::Error(std::string("The high-score table could not be opened (") + error.what() +
                                   ") nor kept aside (" + keepError.what() + "); it is left untouched");
            }
        }
    }
    // The record's best score heads the table, also when it was made before the table was kept.
    const std::int32_t highest = GameDataManager::GetHighestScore();
    // With a record best of 900 and a top line of 700, a line of 900 with level 0 and no date goes
    // in front. With a top line of 900 or more nothing is added.
    if (highest > 0 && (_lines->empty() || _lines->front().line.score < highest)) {
        _lines->insert(_lines->begin(), Line{HighScoreLine{highest, 0, ""}, 0});
        KeepBest();
        mended = true;
    }
    if (mended) {
        Save();
    }
}

void HighScoreTable::KeepBest() {
    std::stable_sort(_lines->begin(), _lines->end(),
                     [](const Line& a, const Line& b) { return Better(a.line, b.line); });
    if (_lines->size() > kLineCount) {
        _lines->resize(kLineCount);
    }
}

void HighScoreTable::Save() {
    std::vector<HighScoreLine> lines;
    for (const Line& line : *_lines) {
        lines.push_back(line.line);
    }
    GameDataManager::WriteEntry(kHighScoresKey, ToJson(lines));
}

// The returned list is rebuilt at each call, so a reference kept from an earlier call changes with
// it.
const std::vector<HighScoreLine>& HighScoreTable::GetLines() {
    _shown.clear();
    for (const Line& line : Lines()) {
        _shown.push_back(line.line);
    }
    return _shown;
}

void HighScoreTable::OnScoreChanged(std::int32_t score, std::int32_t levelIndex) {
    if (!GameDataManager::IsConfigured()) {
        return;
    }
    std::vector<Line>& lines = Lines();
    // A score of 0 or less ends the running game; its line stays in the table, and the next
    // positive score starts a game with a new number.
    if (score <= 0) {
        _currentGame = 0;
        return;
    }
    if (_currentGame == 0) {
        _currentGame = ++_lastGame;
    }
    auto own = std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.game == _currentGame; });
    if (own == lines.end()) {
        // When the table is full, a tie with the last line does not enter: with 300 in last place,
        // 300 is turned away and 301 gets in. The game keeps its number, so a later, higher score
        // can still enter.
        if (lines.size() >= kLineCount && lines.back().line.score >= score) {
            return; // not among the ten best (yet)
        }
        lines.push_back(Line{HighScoreLine{}, _currentGame});
        // push_back may move the lines in memory, so the iterator is taken again.
        own = lines.end() - 1;
    }
    // The score is overwritten even when it is lower, while the level only rises. Level index 4 is
    // stored as level 5.
    own->line.score = score;
    own->line.level = std::max(own->line.level, levelIndex + 1);
    own->line.date = GameDataManager::Now().ToText().substr(0, 10);
    // Sorts the changed line into place and, if a line was added to a full table, drops the
    // lowest.
    KeepBest();
    Save();
}

void HighScoreTable::OnLevelChanged(std::int32_t levelIndex) {
    // Does not load the table: while it is not loaded, no line can belong to the running game.
    if (_currentGame == 0 || !_lines) {
        return;
    }
    for (Line& line : *_lines) {
        // The level plays no part in the order, so no new sort is needed, and a save happens only
        // when the level really rises.
        if (line.game == _currentGame && line.line.level < levelIndex + 1) {
            line.line.level = levelIndex + 1;
            Save();
        }
    }
}

} // namespace zelvoria
