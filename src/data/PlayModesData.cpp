#include "data/PlayModesData.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace zelvoria {

namespace {

// A count kept in the entry: a whole number from 0 up.
bool IsCount(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 0 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

// What the entry says, or none when it cannot be used as a whole.
std::optional<PlayModesValues> Read(const std::string& text) {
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
    if (entry.contains("daily")) {
        const nlohmann::json& daily = entry["daily"];
        if (!daily.is_object() || !daily.contains("last") || !daily["last"].is_string() ||
            !IsCount(daily.value("streak", nlohmann::json())) || !IsCount(daily.value("best", nlohmann::json()))) {
            return std::nullopt;
        }
        values.lastDailyDate = CalendarDate::Parse(daily["last"].get<std::string>());
        if (!values.lastDailyDate) {
            return std::nullopt;
        }
        values.dailyStreak = daily["streak"].get<int>();
        values.bestDailyStreak = std::max(values.dailyStreak, daily["best"].get<int>());
    }
    return values;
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

std::string PlayModesData::ToJson(const PlayModesValues& values) {
    nlohmann::json entry = nlohmann::json::object();
    entry["relaxed"] = values.relaxed;
    if (values.lastDailyDate) {
        entry["daily"] = {{"last", values.lastDailyDate->ToString()},
                          {"streak", values.dailyStreak},
                          {"best", values.bestDailyStreak}};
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
    _loaded = true;
    _values = {};
    const std::optional<std::string> text = GameDataManager::ReadEntry(kPlayModesKey);
    if (!text) {
        return;
    }
    if (const std::optional<PlayModesValues> values = Read(*text)) {
        _values = *values;
        return;
    }
    const std::string kept = GameDataManager::KeepUnreadableEntry(kPlayModesKey, *text);
    engine::Log::Error("The play modes entry cannot be used; it is kept in " + kept + " and the defaults are used");
    Save(); // the defaults replace it, so the next start does not keep it aside again
}

void PlayModesData::Save() { GameDataManager::WriteEntry(kPlayModesKey, ToJson(_values)); }

} // namespace zelvoria
