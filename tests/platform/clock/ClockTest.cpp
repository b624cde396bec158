/*
 * Pins down how a local moment is written as text, read back, compared and counted, and how a
 * manual and a system clock hand such moments out. Two helpers build the expected values, one from
 * a wall clock with its offset and one from a UTC time, so the offset sum is checked against a
 * separately stated instant. Moments are equal when their instants are, so cases that care about
 * the offset compare it or the text as well. The system clock cases depend on the process's TZ
 * variable, which a scope guard sets before the first lookup and puts back when its block ends.
 */
#include "platform/clock/LocalDateTime.h"
#include "platform/clock/LocalDateTimePrinter.h"
#include "platform/clock/ManualClock.h"
#include "platform/clock/SystemClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace std::chrono;
using platform::Instant;
using platform::LocalDateTime;
using platform::ManualClock;
using platform::SystemClock;
using platform::Ticks;

namespace {

// The offset counts east of UTC: 19:03:05 with hours{1} is the instant 18:03:05 UTC. Going through
// local_days keeps the process's own zone out of the sum.
LocalDateTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s, seconds offset) {
    return LocalDateTime::FromWallClock(local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s},
                                        offset);
}

// Built straight from sys_days without LocalDateTime, so a mistake in that class's offset
// arithmetic cannot cancel itself out in an expectation.
Instant Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return Instant{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

// Runs the test in the given zone and puts the process's zone back afterwards.
class ScopedTimeZone {
public:
    // TZ belongs to the whole process, and the C library works from what tzset last derived from
    // it, so a change of the variable is followed by tzset. Nested guards must end in reverse
    // order, as blocks make them do, or the wrong zone is put back.
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (_old) {
            ::setenv("TZ", _old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the zone back a second time, possibly while another guard is in force.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of setting it.
    std::optional<std::string> _old;
};

} // namespace

TEST(LocalDateTime, TextCarriesWallClockAndOffsetAndReadsBackToTheSameInstant) {
    struct Case {
        LocalDateTime moment;
        const char* text;
        Instant instant;
    };
    // The rows cover a date that changes on the way to UTC (23:59:59 at -03:30 is 03:29:59 the
    // next day), a leap day, and an offset with seconds: 12:00:00 less 00:53:28 is 11:06:32. Such
    // seconds appear in the text only when they are not zero.
    const Case cases[] = {
        {Local(2026, 12, 22, 19, 3, 5, hours{1}), "2026-12-22 19:03:05 +01:00", Utc(2026, 12, 22, 18, 3, 5)},
        {Local(2026, 7, 1, 0, 0, 0, seconds{0}), "2026-07-01 00:00:00 +00:00", Utc(2026, 7, 1, 0, 0, 0)},
        {Local(2026, 1, 1, 23, 59, 59, -(hours{3} + minutes{30})), "2026-01-01 23:59:59 -03:30",
         Utc(2026, 1, 2, 3, 29, 59)},
        {Local(2024, 2, 29, 6, 15, 0, hours{5} + minutes{45}), "2024-02-29 06:15:00 +05:45",
         Utc(2024, 2, 29, 0, 30, 0)},
        {Local(1890, 1, 1, 12, 0, 0, minutes{53} + seconds{28}), "1890-01-01 12:00:00 +00:53:28",
         Utc(1890, 1, 1, 11, 6, 32)},
        {LocalDateTime::Earliest(), "0001-01-01 00:00:00 +00:00", Utc(1, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.moment.ToText(), c.text);
        EXPECT_EQ(c.moment.GetInstant(), c.instant);
        const std::optional<LocalDateTime> parsed = LocalDateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->GetInstant(), c.instant);
        // Needed beside the instant, since two moments with different offsets can share one
        // instant.
        EXPECT_EQ(parsed->GetUtcOffset(), c.moment.GetUtcOffset());
    }
}

TEST(LocalDateTime, TextKeepsWholeSecondsOnly) {
    // The 999 milliseconds are cut off, not rounded up to 19:03:06, so text read back can lie up
    // to a second before the moment it was made from.
    const LocalDateTime moment = Local(2026, 12, 22, 19, 3, 5, hours{1}) + milliseconds{999};
    EXPECT_EQ(moment.ToText(), "2026-12-22 19:03:05 +01:00");
    EXPECT_EQ(LocalDateTime::Parse(moment.ToText())->GetInstant(), Utc(2026, 12, 22, 18, 3, 5));
}

TEST(LocalDateTime, ParseRefusesTextThatIsNotAWholeDateTimeWithOffset) {
    // Nearly all rows differ from a valid text in one detail: a separator, a field out of range, a
    // missing digit or sign. Year 0000 is refused although 0001 is accepted, and so is an offset
    // of 19 hours.
    const char* bad[] = {
        "",
        "2026-12-22 19:03:05",         // no offset: ambiguous in a repeated hour
        "2026-12-22 19:03:05 +01:00 ", // trailing space
        " 2026-12-22 19:03:05 +01:00",
        "2026-12-22T19:03:05 +01:00",
        "2026/12/22 19:03:05 +01:00",
        "2026-13-01 00:00:00 +00:00",
        "2026-02-29 00:00:00 +00:00", // not a leap year
        "2026-04-31 00:00:00 +00:00",
        "2026-12-22 24:00:00 +00:00",
        "2026-12-22 19:60:00 +00:00",
        "2026-12-22 19:03:60 +00:00",
        "2026-12-22 19:03:05 +1:00",
        "2026-12-22 19:03:05 01:00",
        "2026-12-22 19:03:05 +19:00",
        "2026-12-22 19:03:05 +01:60",
        "0000-12-22 19:03:05 +01:00",
        "12/22/2026 7:03:05 PM",
        "garbage",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalDateTime::Parse(text).has_value());
    }
}

TEST(LocalDateTime, ArithmeticAndOrderGoByTheInstant) {
    const LocalDateTime start = Local(2026, 10, 24, 12, 0, 0, hours{2});
    // Adding a fractional duration in minutes must still give exactly 24 hours of ticks: 1440.0 /
    // 60 = 24. The offset is carried along unchanged, since a LocalDateTime knows an offset and no
    // zone rules.
    const LocalDateTime end = start + duration<double, std::ratio<60>>(1440.0);
    EXPECT_EQ(end - start, Ticks{hours{24}});
    EXPECT_EQ(end.GetUtcOffset(), hours{2});
    EXPECT_LT(start, end);
    // The same instant read in another zone is the same moment.
    EXPECT_EQ(Local(2026, 10, 24, 11, 0, 0, hours{1}), start);
    EXPECT_LT(LocalDateTime::Earliest(), start);
}

// Both counts go by the wall clock and ignore the offset: midnight on 2001-01-01 gives 0 seconds
// at +01:00. A tick is 100 ns, so ten seconds add 100,000,000 ticks. Seconds drop the fraction,
// while ticks keep it: 1,234,567 microseconds add 1 second but 12,345,670 ticks. The year 2100
// lies 3,124,137,600 seconds after 2001, more than 32 bits hold, and is clamped to 2147483647.
TEST(LocalDateTime, WallClockCountsForTheRandomSeedAndScreenshotNames) {
    struct Case {
        LocalDateTime moment;
        std::int32_t secondsSince2001;
        std::int64_t ticksSinceYear1;
    };
    const Case cases[] = {
        {Local(2001, 1, 1, 0, 0, 0, hours{1}), 0, 631139040000000000},
        {Local(2001, 1, 1, 0, 0, 10, -hours{5}), 10, 631139040100000000},
        {Local(2026, 12, 22, 19, 3, 5, hours{1}), 819658985, 639335629850000000},
        {Local(2026, 12, 22, 19, 3, 5, hours{1}) + microseconds{1234567}, 819658986, 639335629862345670},
        {Local(2000, 12, 31, 23, 59, 59, seconds{0}), -1, 631139039990000000},
        {Local(2100, 1, 1, 0, 0, 0, seconds{0}), 2147483647, 662380416000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment.ToText());
        EXPECT_EQ(c.moment.WallClockSecondsSince2001(), c.secondsSince2001);
        EXPECT_EQ(c.moment.WallClockTicksSinceYear1(), c.ticksSinceYear1);
    }
}

TEST(LocalDateTime, CompactStampIsTheWallClockToTheSecond) {
    EXPECT_EQ((Local(2026, 12, 22, 19, 3, 5, hours{1}) + milliseconds{700}).ToCompactStamp(), "20261222T190305");
}

TEST(ManualClock, MovesOnlyWhenToldAndKeepsItsZone) {
    ManualClock clock(Local(2026, 12, 22, 19, 3, 5, hours{1}));
    EXPECT_EQ(clock.Now().ToText(), "2026-12-22 19:03:05 +01:00");
    EXPECT_EQ(clock.Now(), clock.Now());
    // 19:03:05 plus 90 minutes is 20:33:05 at the same offset. The new offset below keeps that
    // instant, 19:33:05 UTC, and so reads as 14:33:05 at -05:00.
    clock.Advance(minutes{90});
    EXPECT_EQ(clock.Now().ToText(), "2026-12-22 20:33:05 +01:00");
    clock.SetUtcOffset(-hours{5});
    EXPECT_EQ(clock.Now().ToText(), "2026-12-22 14:33:05 -05:00");
    clock.Set(LocalDateTime::Earliest());
    EXPECT_EQ(clock.Now(), LocalDateTime::Earliest());
    // Year 1 lies about 63 billion seconds before 2001, so the count is clamped at the lower end
    // of the 32-bit range too.
    EXPECT_EQ(clock.LocalSecondsSince2001(), std::numeric_limits<std::int32_t>::min());
}

TEST(ManualClock, HelpersReadTheLocalNow) {
    ManualClock clock(Local(2026, 12, 22, 19, 3, 5, hours{1}));
    EXPECT_EQ(clock.LocalSecondsSince2001(), 819658985);
    EXPECT_EQ(clock.LocalTicksSinceYear1(), 639335629850000000);
    EXPECT_EQ(clock.FormatDateTime(clock.Now()), "2026-12-22 19:03:05 +01:00");
    EXPECT_EQ(clock.ParseDateTime("2026-12-22 19:03:05 +01:00"), clock.Now());
}

TEST(SystemClock, RepeatedAutumnHourReadsBackToTheSameSecond) {
    ScopedTimeZone berlin("Europe/Berlin");
    // On 2026-10-25 Berlin's clocks go from 03:00 CEST back to 02:00 CET, so 02:30 happens twice.
    const Instant first = Utc(2026, 10, 25, 0, 30, 0);
    const Instant second = Utc(2026, 10, 25, 1, 30, 0);
    const LocalDateTime summer = SystemClock::LocalAt(first);
    const LocalDateTime winter = SystemClock::LocalAt(second);
    EXPECT_EQ(summer.ToText(), "2026-10-25 02:30:00 +02:00");
    EXPECT_EQ(winter.ToText(), "2026-10-25 02:30:00 +01:00");

    SystemClock clock;
    // Besides the two half hours, the list holds 00:59:59 UTC, the last second of summer time, and
    // 01:29:59 UTC, which reads 02:29:59 in winter time. Without the offset in the text, parsing
    // could not tell the two passes through the hour apart.
    for (const Instant instant : {first, second, first + seconds{1799}, second - seconds{1}}) {
        const LocalDateTime moment = SystemClock::LocalAt(instant);
        SCOPED_TRACE(moment.ToText());
        const std::optional<LocalDateTime> parsed = clock.ParseDateTime(clock.FormatDateTime(moment));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->GetInstant(), instant);
    }
}

// Each zone gets its own block, so its guard has restored TZ before the next one reads the old
// value. In Berlin the wall clock jumps from 01:59:59 to 03:00:00 between two neighbouring
// seconds.
TEST(SystemClock, OffsetFollowsTheZoneAndItsSpringChange) {
    {
        ScopedTimeZone berlin("Europe/Berlin");
        EXPECT_EQ(SystemClock::LocalAt(Utc(2026, 3, 29, 0, 59, 59)).ToText(), "2026-03-29 01:59:59 +01:00");
        EXPECT_EQ(SystemClock::LocalAt(Utc(2026, 3, 29, 1, 0, 0)).ToText(), "2026-03-29 03:00:00 +02:00");
    }
    {
        ScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(SystemClock::LocalAt(Utc(2026, 12, 22, 18, 3, 5)).ToText(), "2026-12-22 13:03:05 -05:00");
    }
    {
        ScopedTimeZone utc("UTC");
        EXPECT_EQ(SystemClock::LocalAt(Utc(2026, 12, 22, 18, 3, 5)).GetUtcOffset(), seconds{0});
    }
}

TEST(SystemClock, NowIsTheSystemTimeWithTheLocalOffset) {
    ScopedTimeZone kolkata("Asia/Kolkata");
    // The system clock may be finer than a tick, so the bounds are rounded outwards. Otherwise a
    // Now() cut to whole ticks could fall just below an unrounded earlier reading.
    const auto before = floor<Ticks>(system_clock::now());
    const LocalDateTime now = SystemClock().Now();
    const auto after = ceil<Ticks>(system_clock::now());
    EXPECT_LE(before, now.GetInstant());
    EXPECT_LE(now.GetInstant(), after);
    EXPECT_EQ(now.GetUtcOffset(), hours{5} + minutes{30});
}
