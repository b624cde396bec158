/*
 * Builds the default start from a fixed wall-clock reading, so its instant is 18:03:05 UTC.
 */
#include "platform/clock/ManualClock.h"

namespace platform {

using namespace std::chrono;

ManualClock::ManualClock()
    : _now(LocalDateTime::FromWallClock(local_days{year{2026} / 12 / 22} + hours{19} + minutes{3} + seconds{5},
                                        hours{1})) {}

} // namespace platform
