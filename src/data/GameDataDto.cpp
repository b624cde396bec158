/*
 * Turns the player record into JSON text and back, with one field list serving both directions.
 * Reading starts from a new record, looks up each listed member and hands it to the Read overload
 * for the field's type, which either accepts the value or replaces it with a valid one.
 * Replacements are reported through a Mender to the caller's optional list. Only text that is not
 * a JSON object makes reading fail; a single bad member never does.
 */
#include "data/GameDataDto.h"

#include "data/GameDataUnreadableError.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace zelvoria {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Every field with its member name, in record order; both directions walk this one list.
template <class Dto, class Visitor>
void VisitFields(Dto& dto, Visitor&& visit) {
    // These strings are the stored format: after a rename, the old member would be ignored and the
    // field would fall back to its new-record value. The ordered JSON type keeps insertion order,
    // so moving a line changes the text.
    visit("levelIndex", dto.levelIndex);
    visit("lastUnlockedLevelIndex", dto.lastUnlockedLevelIndex);
    visit("life", dto.life);
    visit("diamond", dto.diamond);
    visit("star", dto.star);
    visit("score", dto.score);
    visit("highestScore", dto.highestScore);
    visit("musicMuted", dto.musicMuted);
    visit("soundMuted", dto.soundMuted);
    visit("darkMode", dto.darkMode);
    visit("allAdsRemoved", dto.allAdsRemoved);
    visit("allLevelsUnlocked", dto.allLevelsUnlocked);
    visit("levelSizeHalvedRefactorCompleted", dto.levelSizeHalvedRefactorCompleted);
    visit("allAdsRemovedFor24Hours", dto.allAdsRemovedFor24Hours);
    visit("removeAdsFor24HoursWatchCounter", dto.removeAdsFor24HoursWatchCounter);
    visit("removeAdsFor24HoursStartTime", dto.removeAdsFor24HoursStartTime);
}

// Collects what had to be mended while one record is read.
class Mender {
public:
    // The list may be null; members are then mended just the same, only without a report.
    explicit Mender(GameDataMendings* mendings) : _mendings(mendings) {}

    void Reset(const char* name, const char* expected, const char* newValue) {
        Add(std::string("member \"") + name + "\" is not " + expected + "; it was reset to " + newValue, true);
    }
    // Reported without the reset flag, so a clamped number alone does not make ApplyMendings keep
    // a copy of the stored text.
    void Clamp(const char* name, const std::string& was, std::int32_t now) {
        Add(std::string("member \"") + name + "\" was " + was + ", outside 0 to " +
                std::to_string(GameDataDto::kMaxCount) + "; it is " + std::to_string(now) + " now",
            false);
    }
    void Cut(const char* name, std::size_t length) {
        Add(std::string("member \"") + name + "\" is " + std::to_string(length) + " bytes long, more than " +
                std::to_string(GameDataDto::kMaxTextLength) + "; it was cleared",
            true);
    }

private:
    void Add(std::string line, bool reset) {
        if (_mendings != nullptr) {
            _mendings->lines.push_back(std::move(line));
            // Once true it stays true, whatever milder mendings follow.
            _mendings->memberReset = _mendings->memberReset || reset;
        }
    }

    GameDataMendings* _mendings;
};

// Every count lives in 0 … kMaxCount: a negative one is 0, a larger one the largest.
void Read(const char* name, const OrderedJson& value, std::int32_t& field, Mender& mender) {
    // The largest 32-bit integer fits a double exactly, so the comparison below has no rounding at
    // the border.
    constexpr auto highest = static_cast<double>(GameDataDto::kMaxCount);
    auto clamp = [&](std::int32_t now, const std::string& was) {
        field = now;
        mender.Clamp(name, was, now);
    };
    // Tested first because the library's is_number_integer is also true for unsigned values, and
    // those may exceed the signed 64-bit range. 3000000000 becomes 2147483647 here.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(GameDataDto::kMaxCount)) {
            clamp(GameDataDto::kMaxCount, std::to_string(number));
        } else {
            field = static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned, so parsed text gets here with
        // negatives: -5 becomes 0.
        const auto number = value.get<std::int64_t>();
        if (number < 0) {
            clamp(0, std::to_string(number));
        } else if (number > GameDataDto::kMaxCount) {
            clamp(GameDataDto::kMaxCount, std::to_string(number));
        } else {
            field = static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
               std::trunc(value.get<double>()) == value.get<double>()) {
        // Some writers put whole numbers as 3.0; anything with a fraction is not a count.
        const auto number = value.get<double>();
        // The range is checked before the cast, as converting an out-of-range double to an integer
        // is undefined. -2.0 becomes 0 and 1e12 the maximum; whole numbers too long for 64 bits
        // also arrive here as doubles.
        if (number < 0) {
            clamp(0, value.dump());
        } else if (number > highest) {
            clamp(GameDataDto::kMaxCount, value.dump());
        } else {
            field = static_cast<std::int32_t>(number);
        }
    } else {
        // Catches 2.5, "7", null and other non-counts.
        field = 0;
        mender.Reset(name, "a whole number", "0");
    }
}

void Read(const char* name, const OrderedJson& value, bool& field, Mender& mender) {
    // No conversion is tried: 1 or "true" is a wrong type and gives false.
    if (!value.is_boolean()) {
        field = false;
        mender.Reset(name, "true or false", "false");
        return;
    }
    field = value.get<bool>();
}

void Read(const char* name, const OrderedJson& value, std::string& field, Mender& mender) {
    if (value.is_null()) {
        field.clear(); // a missing text, as other writers put it
        return;
    }
    if (!value.is_string()) {
        field.clear();
        mender.Reset(name, "a text", "empty");
        return;
    }
    const auto& text = value.get_ref<const std::string&>();
    // Measured in bytes, not characters: 256 are kept, 257 clear the field. The reference above
    // avoids copying an overlong text first.
    if (text.size() > GameDataDto::kMaxTextLength) {
        field.clear();
        mender.Cut(name, text.size());
        return;
    }
    field = text;
}

} // namespace

std::string GameDataDto::ToJson() const {
    OrderedJson json = OrderedJson::object();
    VisitFields(*this, [&](const char* name, const auto& field) { json[name] = field; });
    // A stray invalid byte in the text must not stop a save; it is written as U+FFFD instead.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

GameDataDto GameDataDto::FromJson(std::string_view text, GameDataMendings* mendings) {
    // With exceptions switched off, bad syntax yields a discarded value, which is turned into this
    // program's own error type below.
    const OrderedJson json = OrderedJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw GameDataUnreadableError("the record is not valid JSON");
    }
    if (!json.is_object()) {
        throw GameDataUnreadableError("the record is not a JSON object");
    }
    GameDataDto dto;
    Mender mender(mendings);
    VisitFields(dto, [&](const char* name, auto& field) {
        const auto member = json.find(name);
        // An absent member leaves the default in place and is not reported as a mending.
        if (member != json.end()) {
            Read(name, *member, field, mender);
        }
    });
    return dto;
}

} // namespace zelvoria
