#pragma once

#include "platform/clock/LocalDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's local wall clock and its date-time text form.
class IClock {
public:
    virtual ~IClock() = default;

    [[nodiscard]] virtual LocalDateTime Now() const = 0;

    // The text form carries the UTC offset (see LocalDateTime::ToText); a clock for a platform with
    // its own locale rules may override both, as long as they stay each other's inverse.
    [[nodiscard]] virtual std::string FormatDateTime(const LocalDateTime& moment) const { return moment.ToText(); }
    [[nodiscard]] virtual std::optional<LocalDateTime> ParseDateTime(std::string_view text) const {
        return LocalDateTime::Parse(text);
    }

    // Whole seconds from 2001-01-01 00:00:00 to the local now; seeds the shared random generator.
    [[nodiscard]] std::int32_t LocalSecondsSince2001() const { return Now().WallClockSecondsSince2001(); }
    // The local now as 100-nanosecond ticks since 0001-01-01 00:00:00; names screenshot files.
    [[nodiscard]] std::int64_t LocalTicksSinceYear1() const { return Now().WallClockTicksSinceYear1(); }
};

} // namespace platform
