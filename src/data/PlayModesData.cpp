/*
 * Keeps the player's play-mode figures as one JSON entry: the relaxed setting, the daily
 * challenge's streak and marks, and the endless run. The values live in static memory, and the
 * public reads and changes load the entry first, so callers need no set-up call. A change alters
 * the values in memory and then writes the whole entry again. Parsing takes the entry entirely or
 * not at all: one bad member makes Load set the stored text aside and start from the defaults.
 */
#include "data/PlayModesData.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace zelvoria {

namespace {

// A count kept in the entry: a whole number from 0 up.
bool IsCount(const nlohmann::json& value) {
    // An unsigned number too large for long long turns negative in the conversion, so the first
    // comparison refuses it as well.
    return value.is_number_integer() && value.get<long long>() >= 0 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

// A missing member arrives here as null, which IsCount refuses, so a tally with only one of its
// two figures is none. The object test has to come first, because value() throws on anything else.
std::optional<EndlessTally> ReadTally(const nlohmann::json& value) {
    if (!value.is_object() || !IsCount(value.value("boards", nlohmann::json())) ||
        !IsCount(value.value("score", nlohmann::json()))) {
        return std::nullopt;
    }
    return EndlessTally{value["boards"].get<int>(), value["score"].get<int>()};
}

nlohmann::json TallyJson(const EndlessTally& tally) { return {{"boards", tally.boards}, {"score", tally.score}}; }

// Fills the daily part of the values as it goes and may return false with some of them already
// set. The caller must then drop the values, as Read does.
bool ReadDaily(const nlohmann::json& daily, PlayModesValues& values) {
    if (!daily.is_object() || !daily.contains("last") || !daily["last"].is_string() ||
        !IsCount(daily.value("streak", nlohmann::json())) || !IsCount(daily.value("best", nlohmann::json()))) {
        return false;
    }
    values.lastDailyDate = CalendarDate::Parse(daily["last"].get<std::string>());
    if (!values.lastDailyDate) {
        return false;
    }
    values.dailyStreak = daily["streak"].get<int>();
    // The best streak is never below the current one: a stored streak of 7 with a best of 5 is
    // read as a best of 7.
    values.bestDailyStreak = std::max(values.dailyStreak, daily["best"].get<int>());
    // An entry from before the marks were kept has none.
    if (daily.contains("marks")) {
        // More marks than the challenge has boards make the entry unusable. NoteDailyBoard stops
        // at the same count, so the marks it collects pass this test.
        if (!daily["marks"].is_string() || daily["marks"].get<std::string>().size() > kDailyBoardCount) {
            return false;
        }
        for (const char letter : daily["marks"].get<std::string>()) {
            const std::optional<DailyMark> mark = MarkOfLetter(letter);
            if (!mark) {
                return false;
            }
            values.dailyMarks.push_back(*mark);
        }
    }
    if (daily.contains("seconds")) {
        if (!daily["seconds"].is_number() || !std::isfinite(daily["seconds"].get<double>()) ||
            daily["seconds"].get<double>() < 0) {
            return false;
        }
        values.dailySeconds = daily["seconds"].get<double>();
    }
    return true;
}

bool ReadEndless(const nlohmann::json& endless, PlayModesValues& values) {
    if (!endless.is_object()) {
        return false;
    }
    if (endless.contains("best")) {
        const std::optional<EndlessTally> best = ReadTally(endless["best"]);
        if (!best) {
            return false;
        }
        values.bestEndless = *best;
    }
    if (endless.contains("open")) {
        values.openEndless = ReadTally(endless["open"]);
        if (!values.openEndless) {
            return false;
        }
    }
    return true;
}

// What the entry says, or none when it cannot be used as a whole.
std::optional<PlayModesValues> Read(const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value. That is no object
    // either, so the next test covers both cases.
    const nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
    if (!entry.is_object()) {
        return std::nullopt;
    }
    PlayModesValues values;
    if (entry.contains("relaxed")) {
        if (!entry["relaxed"].is_boolean()) {
            return std::nullopt;
        }
        values.relaxed = entry["relaxed"].get<bool>();
    }
    if (entry.contains("daily") && !ReadDaily(entry["daily"], values)) {
        return std::nullopt;
    }
    if (entry.contains("endless") && !ReadEndless(entry["endless"], values)) {
        return std::nullopt;
    }
    return values;
}

// Score decides and boards only break a tie: 1800 points over 42 boards beat 1800 over 40, while
// an identical run does not beat the best.
bool Beats(const EndlessTally& run, const EndlessTally& best) {
    return run.score > best.score || (run.score == best.score && run.boards > best.boards);
}

} // namespace

bool PlayModesData::IsRelaxed() {
    Load();
    return _values.relaxed;
}

void PlayModesData::SetRelaxed(bool relaxed) {
    Load();
    _values.relaxed = relaxed;
    Save();
}

// The streak grows only when the date is the day after the last counted one; any other new date
// starts it at 1. With the last date 2027-01-05, a streak of 3 and a best of 5, counting
// 2027-01-06 gives 4, while 2027-01-08 gives 1 and leaves the best at 5.
bool PlayModesData::CountDailyAttempt(const CalendarDate& date) {
    Load();
    if (_values.lastDailyDate == date) {
        return false;
    }
    const bool consecutive = _values.lastDailyDate && _values.lastDailyDate->Next() == date;
    _values.dailyStreak =
        consecutive && _values.dailyStreak < std::numeric_limits<int>::max() ? _values.dailyStreak + 1 : 1;
    _values.bestDailyStreak = std::max(_values.bestDailyStreak, _values.dailyStreak);
    _values.lastDailyDate = date;
    // Marks and seconds belong to lastDailyDate, so they start empty whenever that date changes.
    // Otherwise the new day would show the boards of the day before.
    _values.dailyMarks.clear();
    _values.dailySeconds = 0.0;
    Save();
    return true;
}

bool PlayModesData::IsDailyAttemptCounted(const CalendarDate& date) {
    Load();
    return _values.lastDailyDate == date;
}

int PlayModesData::GetDailyStreak() {
    Load();
    return _values.dailyStreak;
}

int PlayModesData::GetBestDailyStreak() {
    Load();
    return _values.bestDailyStreak;
}

std::optional<CalendarDate> PlayModesData::GetLastDailyDate() {
    Load();
    return _values.lastDailyDate;
}

// The day must have been counted with CountDailyAttempt before its boards are noted; until then
// the date differs from the last counted one and the board is ignored.
void PlayModesData::NoteDailyBoard(const CalendarDate& date, DailyMark mark, double seconds) {
    Load();
    if (_values.lastDailyDate != date || _values.dailyMarks.size() >= kDailyBoardCount) {
        return;
    }
    _values.dailyMarks.push_back(mark);
    // A negative or NaN time adds nothing, because max then yields 0.0. A negative total would
    // make ReadDaily refuse the entry at the next start.
    _values.dailySeconds += std::max(0.0, seconds);
    Save();
}

std::optional<DailyRun> PlayModesData::GetDailyResult() {
    Load();
    if (!_values.lastDailyDate) {
        return std::nullopt;
    }
    DailyRun run{*_values.lastDailyDate, _values.dailyMarks, _values.dailySeconds};
    // A board the player never reached (the game quit in the middle) was not found.
    run.marks.resize(kDailyBoardCount, DailyMark::Missed);
    return run;
}

void PlayModesData::NoteEndlessRun(const EndlessTally& run) {
    Load();
    // The tally is the run's total so far and replaces the one before; nothing is added up here.
    _values.openEndless = run;
    Save();
}

// Also reached from Load for a run left open by an earlier start. Without an open run it returns
// before writing, so a second call changes nothing.
void PlayModesData::EndEndlessRun() {
    Load();
    if (!_values.openEndless) {
        return;
    }
    if (Beats(*_values.openEndless, _values.bestEndless)) {
        _values.bestEndless = *_values.openEndless;
    }
    _values.openEndless.reset();
    Save();
}

EndlessTally PlayModesData::GetBestEndlessRun() {
    Load();
    return _values.bestEndless;
}

// Load closes a run found in the entry, so an open run seen here was noted since the values were
// loaded.
std::optional<EndlessTally> PlayModesData::GetOpenEndlessRun() {
    Load();
    return _values.openEndless;
}

std::string PlayModesData::ToJson(const PlayModesValues& values) {
    nlohmann::json entry = nlohmann::json::object();
    entry["relaxed"] = values.relaxed;
    // Without a last date the whole daily part is left out, since ReadDaily refuses one that has
    // no date.
    if (values.lastDailyDate) {
        std::string marks;
        for (const DailyMark mark : values.dailyMarks) {
            marks += MarkLetter(mark);
        }
        entry["daily"] = {{"last", values.lastDailyDate->ToString()},
                          {"streak", values.dailyStreak},
                          {"best", values.bestDailyStreak},
                          {"marks", marks},
                          {"seconds", values.dailySeconds}};
    }
    // The best is written along with an open run even while it is still 0 boards and 0 points; the
    // part disappears only when there is neither.
    if (values.bestEndless != EndlessTally{} || values.openEndless) {
        nlohmann::json endless = {{"best", TallyJson(values.bestEndless)}};
        if (values.openEndless) {
            endless["open"] = TallyJson(*values.openEndless);
        }
        entry["endless"] = endless;
    }
    return entry.dump();
}

void PlayModesData::ResetInMemoryState() {
    _loaded = false;
    _values = {};
}

void PlayModesData::Load() {
    if (_loaded) {
        return;
    }
    // Set before the entry is handled because EndEndlessRun, called below, itself calls Load. With
    // the flag still off, the two would call each other without end.
    _loaded = true;
    _values = {};
    const std::optional<std::string> text = GameDataManager::ReadEntry(kPlayModesKey);
    if (!text) {
        return;
    }
    if (const std::optional<PlayModesValues> values = Read(*text)) {
        // The values must be in place before the open run is ended, since EndEndlessRun compares
        // and saves what is in memory.
        _values = *values;
        if (_values.openEndless) {
            // A run the player left by quitting the game ends now, its score counted.
            EndEndlessRun();
        }
        return;
    }
    const std::string kept = GameDataManager::KeepUnreadableEntry(kPlayModesKey, *text);
    engine::Log::Error("The play modes entry cannot be used; it is kept in " + kept + " and the defaults are used");
    Save(); // the defaults replace it, so the next start does not keep it aside again
}

void PlayModesData::Save() { GameDataManager::WriteEntry(kPlayModesKey, ToJson(_values)); }

} // namespace zelvoria
