/*
 * Checks the rules of the ad-free period earned by watching videos: when it starts, when it ends,
 * the texts the store shows for it, and when the next watch has to wait. The current time is
 * always passed in, so the tests build their moments from the fixed Start() and never read a
 * clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "platform/clock/LocalDateTime.h"
#include "rules/RemoveAdsFor24Hours.h"

namespace {

using namespace std::chrono_literals;
using platform::LocalDateTime;
using namespace zelvoria::rules;

// 2026-12-22 19:03:05.25 at UTC+01:00: a start with a fraction of a second, as in the run in
// which the period starts.
LocalDateTime Start() {
    // The instant is in UTC, one hour behind the local time named above; the 1h passed below is
    // the offset that makes 18:03 into 19:03.
    const auto instant = std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 18h + 3min + 5s + 250ms;
    return {std::chrono::time_point_cast<platform::Ticks>(instant), 1h};
}

TEST(RemoveAdsFor24Hours, FourWatchesOfFiveLeaveThePeriodOffAndTheFifthAndAnyLaterStartIt) {
    for (std::int32_t counter = 0; counter <= 4; ++counter) {
        // The counter holds the watches already done, and reaching the required number is enough.
        EXPECT_FALSE(DoesRemoveAdsFor24HoursStart(counter, 5)) << counter;
    }
    EXPECT_TRUE(DoesRemoveAdsFor24HoursStart(5, 5));
    EXPECT_TRUE(DoesRemoveAdsFor24HoursStart(6, 5));
    EXPECT_TRUE(DoesRemoveAdsFor24HoursStart(2, 2)) << "a development build's short series";
}

TEST(RemoveAdsFor24Hours, ThePeriodEndsTheGainedMinutesAfterItsStartFractionsIncluded) {
    // The gain is given in minutes: 1440 / 60 = 24 hours. The quarter second of the start is
    // carried into the end.
    EXPECT_EQ(RemoveAdsFor24HoursEnd(Start(), 1440.0f).GetInstant(), Start().GetInstant() + 24h);
    EXPECT_EQ(RemoveAdsFor24HoursEnd(Start(), 2.0f).GetInstant(), Start().GetInstant() + 2min);
    // A gain that is not a number counts as zero minutes, so the period ends the moment it starts.
    EXPECT_EQ(RemoveAdsFor24HoursEnd(Start(), std::numeric_limits<float>::quiet_NaN()).GetInstant(),
              Start().GetInstant());
}

TEST(RemoveAdsFor24Hours, ARunningPeriodEndsAfterTheSecondsItHasLeftAndOneWhoseEndHasComeAtOnce) {
    const LocalDateTime end = Start() + 24h;
    // 24 h less 23 h 58 min 29.75 s leaves 1 min 30.25 s, which is 90.25 s.
    const std::optional<double> left = SecondsUntilRemoveAdsFor24HoursEnds(Start() + 23h + 58min + 29750ms, end);
    ASSERT_TRUE(left.has_value());
    EXPECT_NEAR(*left, 90.25, 1e-6);
    // The end itself already counts as over: the result is empty, not zero seconds.
    EXPECT_FALSE(SecondsUntilRemoveAdsFor24HoursEnds(end, end).has_value());
    EXPECT_FALSE(SecondsUntilRemoveAdsFor24HoursEnds(end + 1s, end).has_value());
}

struct CountdownCase {
    std::chrono::milliseconds left; // from now to the end
    const char* text;
};

void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.left.count() << " ms left"; }

class StoreCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(StoreCountdown, ShowsTheWholeSecondsStillToRunOut) {
    const CountdownCase& c = GetParam();
    // A second shows only while more than that is left: exactly 10 s reads 00:00:09, and 7.5 s
    // past the minute reads 07. For 25 h that gives 24:59:59, and dropping the whole day leaves
    // 00:59:59.
    EXPECT_EQ(TimeRemainingText(Start(), Start() + c.left), c.text);
}

// A day-long period starts at 23:59:59; its last second reads 00:00:00; an end that has passed
// reads 00:00:00; whole days are not shown.
INSTANTIATE_TEST_SUITE_P(Rules, StoreCountdown,
                         ::testing::Values(CountdownCase{24h, "23:59:59"}, CountdownCase{24h - 1s, "23:59:58"},
                                           CountdownCase{3h + 25min + 7s + 500ms, "03:25:07"},
                                           CountdownCase{10s, "00:00:09"}, CountdownCase{1s, "00:00:00"},
                                           CountdownCase{0s, "00:00:00"}, CountdownCase{-5s, "00:00:00"},
                                           CountdownCase{25h, "00:59:59"}));

TEST(RemoveAdsFor24Hours, TheStoreCountsWatchesAsDoneOverRequired) {
    EXPECT_EQ(WatchCountText(0, 5), "0 / 5");
    EXPECT_EQ(WatchCountText(2, 5), "2 / 5");
    EXPECT_EQ(WatchCountText(1, 2), "1 / 2");
}

struct WaitCase {
    float blockingTimeLeft;
    std::int32_t watchCounter;
    bool waits;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.blockingTimeLeft << " s of blocking, " << c.watchCounter << " of 5 watched";
}

class WatchWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WatchWait, WaitsOutTheBlockingTimeExceptForTheWatchThatCompletesTheCount) {
    const WaitCase& c = GetParam();
    // With 5 required, a counter of 4 means the coming watch completes the count, so it goes ahead
    // despite 15 s of blocking, while a counter of 3 waits even for 0.1 s. Blocking time of zero
    // or below holds nothing back.
    EXPECT_EQ(WatchWaitsForTheBlockingTime(c.blockingTimeLeft, c.watchCounter, 5), c.waits);
}

INSTANTIATE_TEST_SUITE_P(Rules, WatchWait,
                         ::testing::Values(WaitCase{15.0f, 0, true}, WaitCase{0.1f, 3, true}, WaitCase{15.0f, 4, false},
                                           WaitCase{0.0f, 0, false}, WaitCase{-1.0f, 2, false}));

} // namespace
