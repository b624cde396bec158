#pragma once
// A day of the calendar, as the player's own clock names it: the daily challenge of 2027-01-05 is
// the same boards wherever it is 5 January, whatever the time zone.

#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

struct CalendarDate {
    int year = 2000;
    unsigned month = 1;
    unsigned day = 1;

    bool operator==(const CalendarDate&) const = default;

    // "2027-01-05"; none for anything else, a day that does not exist (2027-02-30) included.
    [[nodiscard]] static std::optional<CalendarDate> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] CalendarDate Next() const;
    // 20270105: a number that grows with the date.
    [[nodiscard]] long Number() const { return year * 10000L + static_cast<long>(month * 100 + day); }
};

} // namespace zelvoria
