#pragma once
// Lets test failures show a LocalDateTime as its text and its tick count instead of raw bytes.

#include "platform/clock/LocalDateTime.h"

#include <ostream>

namespace platform {

inline void PrintTo(const LocalDateTime& moment, std::ostream* out) {
    *out << moment.ToText() << " (" << moment.GetInstant().time_since_epoch().count() << " ticks)";
}

} // namespace platform
