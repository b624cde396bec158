#include "platform/clock/SystemClock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemClock::Now() const { return LocalAt(std::chrono::floor<Ticks>(std::chrono::system_clock::now())); }

LocalDateTime SystemClock::LocalAt(Instant instant) {
    // localtime_r may keep the zone it read first; tzset makes it look at TZ again.
    ::tzset();
    const std::time_t whole =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count());
    std::tm local{};
    if (::localtime_r(&whole, &local) == nullptr) {
        return {instant, std::chrono::seconds{0}};
    }
    return {instant, std::chrono::seconds{local.tm_gmtoff}};
}

} // namespace platform
