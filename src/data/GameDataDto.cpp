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

[[noreturn]] void WrongType(const char* name, const char* expected) {
    throw GameDataUnreadableError(std::string("member \"") + name + "\" is not " + expected);
}

void Read(const char* name, const OrderedJson& value, std::int32_t& field) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(highest)) {
            WrongType(name, "a 32-bit whole number");
        }
        field = static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < lowest || number > highest) {
            WrongType(name, "a 32-bit whole number");
        }
        field = static_cast<std::int32_t>(number);
    } else if (value.is_number_float()) {
        // Some writers put whole numbers as 3.0; anything with a fraction is not a count.
        const auto number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number || number < static_cast<double>(lowest) ||
            number > static_cast<double>(highest)) {
            WrongType(name, "a 32-bit whole number");
        }
        field = static_cast<std::int32_t>(number);
    } else {
        WrongType(name, "a 32-bit whole number");
    }
}

void Read(const char* name, const OrderedJson& value, bool& field) {
    if (!value.is_boolean()) {
        WrongType(name, "true or false");
    }
    field = value.get<bool>();
}

void Read(const char* name, const OrderedJson& value, std::string& field) {
    if (value.is_null()) {
        field.clear(); // a missing text, as other writers put it
        return;
    }
    if (!value.is_string()) {
        WrongType(name, "a text");
    }
    field = value.get<std::string>();
}

} // namespace

std::string GameDataDto::ToJson() const {
    OrderedJson json = OrderedJson::object();
    VisitFields(*this, [&](const char* name, const auto& field) { json[name] = field; });
    // A stray invalid byte in the text must not stop a save; it is written as U+FFFD instead.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

GameDataDto GameDataDto::FromJson(std::string_view text) {
    const OrderedJson json = OrderedJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw GameDataUnreadableError("the record is not valid JSON");
    }
    if (!json.is_object()) {
        throw GameDataUnreadableError("the record is not a JSON object");
    }
    GameDataDto dto;
    VisitFields(dto, [&](const char* name, auto& field) {
        const auto member = json.find(name);
        if (member != json.end()) {
            Read(name, *member, field);
        }
    });
    return dto;
}

} // namespace zelvoria
