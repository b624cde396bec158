#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace platform {

// 100-nanosecond steps: fine enough for frame-by-frame screenshot names, wide enough to reach year 1.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using Instant = std::chrono::sys_time<Ticks>;
using WallClockTime = std::chrono::local_time<Ticks>;

// A moment on the local wall clock: the instant itself and the UTC offset in force there. Ordering,
// equality and arithmetic go by the instant, so a period lasts its real length also across a
// daylight-saving change; the offset only tells how the moment reads on the wall.
class LocalDateTime {
public:
    // The earliest representable moment: 0001-01-01 00:00:00 +00:00.
    constexpr LocalDateTime() = default;
    constexpr LocalDateTime(Instant instant, std::chrono::seconds utcOffset)
        : _instant(instant), _utcOffset(utcOffset) {}

    [[nodiscard]] static constexpr LocalDateTime Earliest() { return {}; }
    [[nodiscard]] static LocalDateTime FromWallClock(WallClockTime wallClock, std::chrono::seconds utcOffset);

    [[nodiscard]] constexpr Instant GetInstant() const { return _instant; }
    [[nodiscard]] constexpr std::chrono::seconds GetUtcOffset() const { return _utcOffset; }
    [[nodiscard]] WallClockTime GetWallClock() const;

    // "2026-12-22 19:03:05 +01:00": the wall clock to whole seconds and the offset, so the text reads
    // back to the same instant also in the hour a daylight-saving change repeats.
    [[nodiscard]] std::string ToText() const;
    [[nodiscard]] static std::optional<LocalDateTime> Parse(std::string_view text);

    // The wall clock as "20261222T190305", for file names.
    [[nodiscard]] std::string ToCompactStamp() const;

    // Whole seconds on the wall clock since 2001-01-01 00:00:00, truncated towards zero and held to
    // the 32-bit range.
    [[nodiscard]] std::int32_t WallClockSecondsSince2001() const;
    // The wall clock as 100-nanosecond ticks since 0001-01-01 00:00:00.
    [[nodiscard]] std::int64_t WallClockTicksSinceYear1() const;

    template <class Rep, class Period>
    [[nodiscard]] LocalDateTime operator+(std::chrono::duration<Rep, Period> span) const {
        return {_instant + std::chrono::round<Ticks>(span), _utcOffset};
    }
    template <class Rep, class Period>
    [[nodiscard]] LocalDateTime operator-(std::chrono::duration<Rep, Period> span) const {
        return {_instant - std::chrono::round<Ticks>(span), _utcOffset};
    }
    [[nodiscard]] friend Ticks operator-(const LocalDateTime& a, const LocalDateTime& b) {
        return a._instant - b._instant;
    }

    [[nodiscard]] friend bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
        return a._instant == b._instant;
    }
    [[nodiscard]] friend auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) {
        return a._instant <=> b._instant;
    }

private:
    Instant _instant{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
    std::chrono::seconds _utcOffset{0};
};

} // namespace platform
