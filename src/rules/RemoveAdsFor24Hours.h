#pragma once
// The remove-ads-for-24-hours period: rewarded videos watched in the store are counted, and at the
// required count all advertising is off for the gained duration. The player data keeps the count
// and the period's start; the game manager ends the period; the store shows where it stands.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock/LocalDateTime.h"

namespace zelvoria::rules {

// The count just reached starts the period (and so does every count beyond it, from that moment).
[[nodiscard]] constexpr bool DoesRemoveAdsFor24HoursStart(std::int32_t watchCounter, std::int32_t requiredWatchCount) {
    return watchCounter >= requiredWatchCount;
}

// `minutes` after the start; a duration that is not a number gives no period at all.
[[nodiscard]] platform::LocalDateTime RemoveAdsFor24HoursEnd(const platform::LocalDateTime& start, float minutes);

// How long the running period still has, in seconds with their fractions; none when its end has
// come (the period is over and is ended at once).
[[nodiscard]] std::optional<double> SecondsUntilRemoveAdsFor24HoursEnds(const platform::LocalDateTime& now,
                                                                        const platform::LocalDateTime& end);

// The store's countdown, "hh:mm:ss", of the seconds still to run out in full: the moment a day-long
// period starts reads 23:59:59 (whole days are not shown), an end that has passed "00:00:00".
[[nodiscard]] std::string TimeRemainingText(const platform::LocalDateTime& now, const platform::LocalDateTime& end);

// The store's count of watched videos, "2 / 5".
[[nodiscard]] std::string WatchCountText(std::int32_t watchCounter, std::int32_t requiredWatchCount);

// After a watch the store waits out the blocking time before it counts the watch, except for the
// watch that will complete the count.
[[nodiscard]] constexpr bool WatchWaitsForTheBlockingTime(float blockingTimeLeft, std::int32_t watchCounter,
                                                          std::int32_t requiredWatchCount) {
    return blockingTimeLeft > 0 && watchCounter + 1 < requiredWatchCount;
}

} // namespace zelvoria::rules
