/*
 * Works out when the period ends, how long it still has to run, and the texts the store shows for
 * it. An end equal to now already counts as over.
 */
#include "rules/RemoveAdsFor24Hours.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ratio>

namespace zelvoria::rules {

platform::LocalDateTime RemoveAdsFor24HoursEnd(const platform::LocalDateTime& start, float minutes) {
    // Infinity is caught here as well as NaN; zero minutes puts the end at the start.
    if (!std::isfinite(minutes)) {
        minutes = 0.0f;
    }
    // The ratio makes the unit a minute, so 1440 adds one day and fractions of a minute count.
    return start + std::chrono::duration<double, std::ratio<60>>(static_cast<double>(minutes));
}

std::optional<double> SecondsUntilRemoveAdsFor24HoursEnds(const platform::LocalDateTime& now,
                                                          const platform::LocalDateTime& end) {
    if (!(end > now)) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(end - now).count();
}

std::string TimeRemainingText(const platform::LocalDateTime& now, const platform::LocalDateTime& end) {
    if (!(end > now)) {
        return "00:00:00";
    }
    // Without the whole day, 24:00:00 would read 00:00:00 at the very start of the period.
    const auto left = std::chrono::floor<std::chrono::seconds>((end - now) - platform::Ticks{1});
    // One tick short of 24 hours floors to 86399 seconds, shown as 23:59:59. The end lies after
    // now, so this is at least 0.
    const long long total = left.count();
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return text;
}

std::string WatchCountText(std::int32_t watchCounter, std::int32_t requiredWatchCount) {
    return std::to_string(watchCounter) + " / " + std::to_string(requiredWatchCount);
}

} // namespace zelvoria::rules
