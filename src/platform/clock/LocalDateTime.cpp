/*
 * Converts between an instant with its UTC offset and the readings taken from its wall clock:
 * text, file-name stamp and counts since fixed dates. The wall clock is never stored: GetWallClock
 * adds the offset to the instant and FromWallClock takes it off again, and the other conversions
 * go through these two. ToText and Parse must change together, because Parse reads fields at fixed
 * positions. Text and stamp drop fractions of a second, while the tick count keeps them.
 */
#include "platform/clock/LocalDateTime.h"

#include <cstdio>
#include <limits>

namespace platform {

namespace {

using namespace std::chrono;

struct WallClockParts {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

WallClockParts SplitWallClock(WallClockTime wallClock) {
    // Flooring instead of truncating keeps times before 1970 right: half a second before
    // 1970-01-01 00:00:00 reads 1969-12-31 23:59:59, and the time of day is never negative.
    const local_seconds whole = floor<seconds>(wallClock);
    const local_days day = floor<days>(whole);
    return {year_month_day{day}, hh_mm_ss<seconds>{whole - day}};
}

std::string OffsetText(seconds offset) {
    const char sign = offset < seconds{0} ? '-' : '+';
    // The sign is written apart, so only the magnitude is split: -5400 seconds become "-01:30".
    const hh_mm_ss<seconds> parts{offset < seconds{0} ? -offset : offset};
    char buffer[16];
    if (parts.seconds().count() == 0) {
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", sign, static_cast<int>(parts.hours().count()),
                      static_cast<int>(parts.minutes().count()));
    } else {
        // Only historical local mean times have offsets with seconds; keep them exact all the same.
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d:%02d", sign, static_cast<int>(parts.hours().count()),
                      static_cast<int>(parts.minutes().count()), static_cast<int>(parts.seconds().count()));
    }
    return buffer;
}

// Reads exactly `count` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
    // Short text fails here, so Parse can ask for any position without checking the length first.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool CharAt(std::string_view text, std::size_t pos, char expected) {
    return pos < text.size() && text[pos] == expected;
}

// Both epochs are local days, so they subtract from a wall clock directly, with no zone involved.
constexpr local_days kEpoch2001 = local_days{year{2001} / 1 / 1};
constexpr local_days kEpochYear1 = local_days{year{1} / 1 / 1};
// Bounds the hour field alone; the minutes are checked separately, so +18:59 still passes.
constexpr int kLongestOffsetHours = 18;

} // namespace

LocalDateTime LocalDateTime::FromWallClock(WallClockTime wallClock, std::chrono::seconds utcOffset) {
    // For example, 19:03:05 at +01:00 is stored as the instant 18:03:05 UTC.
    return {Instant{wallClock.time_since_epoch() - utcOffset}, utcOffset};
}

WallClockTime LocalDateTime::GetWallClock() const { return WallClockTime{_instant.time_since_epoch() + _utcOffset}; }

std::string LocalDateTime::ToText() const {
    const WallClockParts parts = SplitWallClock(GetWallClock());
    char buffer[32];
    // Years are padded to four digits; one above 9999 prints five, which shifts the later fields
    // and makes Parse refuse the text.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d ", static_cast<int>(parts.date.year()),
                  static_cast<unsigned>(parts.date.month()), static_cast<unsigned>(parts.date.day()),
                  static_cast<int>(parts.time.hours().count()), static_cast<int>(parts.time.minutes().count()),
                  static_cast<int>(parts.time.seconds().count()));
    return buffer + OffsetText(_utcOffset);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS +HH:MM", optionally with ":SS" on the offset.
    const auto y = Digits(text, 0, 4);
    const auto mo = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2);
    const auto mi = Digits(text, 14, 2);
    const auto s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || !CharAt(text, 4, '-') || !CharAt(text, 7, '-') ||
        !CharAt(text, 10, ' ') || !CharAt(text, 13, ':') || !CharAt(text, 16, ':') || !CharAt(text, 19, ' ')) {
        return std::nullopt;
    }
    // This also proves that position 20 exists before it is read directly below.
    if (!CharAt(text, 20, '+') && !CharAt(text, 20, '-')) {
        return std::nullopt;
    }
    const bool negative = text[20] == '-';
    const auto oh = Digits(text, 21, 2);
    const auto om = Digits(text, 24, 2);
    if (!oh || !om || !CharAt(text, 23, ':')) {
        return std::nullopt;
    }
    int os = 0;
    // The exact lengths, 26 without offset seconds and 29 with them, also shut out trailing
    // characters.
    if (text.size() == 29) {
        const auto offsetSeconds = Digits(text, 27, 2);
        if (!CharAt(text, 26, ':') || !offsetSeconds) {
            return std::nullopt;
        }
        os = *offsetSeconds;
    } else if (text.size() != 26) {
        return std::nullopt;
    }

    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Digits yields no negative numbers, so upper bounds are enough for the time and offset. The
    // calendar check catches dates such as 2026-02-30, and a leap second written as 60 is refused.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59 || *oh > kLongestOffsetHours || *om > 59 || os > 59) {
        return std::nullopt;
    }
    const seconds magnitude = hours{*oh} + minutes{*om} + seconds{os};
    // The sign covers the whole offset: "-01:30" is -5400 seconds, not minus one hour plus thirty
    // minutes.
    const seconds offset = negative ? -magnitude : magnitude;
    const WallClockTime wallClock = local_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
    return FromWallClock(wallClock, offset);
}

std::string LocalDateTime::ToCompactStamp() const {
    const WallClockParts parts = SplitWallClock(GetWallClock());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02uT%02d%02d%02d", static_cast<int>(parts.date.year()),
                  static_cast<unsigned>(parts.date.month()), static_cast<unsigned>(parts.date.day()),
                  static_cast<int>(parts.time.hours().count()), static_cast<int>(parts.time.minutes().count()),
                  static_cast<int>(parts.time.seconds().count()));
    return buffer;
}

std::int32_t LocalDateTime::WallClockSecondsSince2001() const {
    // Counted in 64 bits first, since 32 bits reach only about 68 years either side of 2001; a
    // moment in 2100 gives the highest value instead of wrapping.
    const std::int64_t elapsed = duration_cast<seconds>(GetWallClock() - kEpoch2001).count();
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(elapsed < lowest ? lowest : (elapsed > highest ? highest : elapsed));
}

// The difference is already in ticks, so no cast is needed. The earliest moment gives 0, and a
// negative offset on it gives a count below zero.
std::int64_t LocalDateTime::WallClockTicksSinceYear1() const { return (GetWallClock() - kEpochYear1).count(); }

} // namespace platform
