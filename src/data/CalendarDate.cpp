/*
 * Converts calendar days to and from their ten-character text and steps to the following day.
 * Parse and Next both go through std::chrono, so month lengths and leap years come from the
 * library, while ToString only formats the fields as they stand. Parse refuses a day that does not
 * exist; ToString and Next expect a valid one.
 */
#include "data/CalendarDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace zelvoria {

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    // The length is tested first, so positions 4 and 7 and each index read further down lie inside
    // the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        // Digits only: no sign, so "-027-01-05" is no year before the common era.
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
    }
    const auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const char* last = first + length;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last) {
            return std::nullopt;
        }
        return value;
    };
    const std::optional<int> year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *month < 1 || *day < 1) {
        return std::nullopt;
    }
    // 2027-04-31 has passed each test so far; ok() knows the length of the month and turns it
    // away.
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return CalendarDate{*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)};
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
    return text;
}

CalendarDate CalendarDate::Next() const {
    // Counting in days carries over the ends of months and years: 2027-12-31 plus one day is
    // 2028-01-01.
    const std::chrono::sys_days today{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const std::chrono::year_month_day next{today + std::chrono::days{1}};
    return {static_cast<int>(next.year()), static_cast<unsigned>(next.month()), static_cast<unsigned>(next.day())};
}

} // namespace zelvoria
