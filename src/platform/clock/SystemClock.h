#pragma once

#include "platform/clock/IClock.h"

namespace platform {

// The operating system's clock in the time zone of the environment (TZ, else /etc/localtime), read
// afresh on every call so a change of zone while the game runs is seen at once.
class SystemClock final : public IClock {
public:
    [[nodiscard]] LocalDateTime Now() const override;

    // The given instant with the offset the local zone has at it.
    [[nodiscard]] static LocalDateTime LocalAt(Instant instant);
};

} // namespace platform
