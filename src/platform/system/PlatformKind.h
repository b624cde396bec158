#pragma once

#include <optional>
#include <string_view>

namespace platform {

// What the engine reports as the platform the game runs on. The desktop build is "other"; a
// development run can pretend to be a phone to pick that phone's ad unit ids.
enum class PlatformKind { Android, IPhone, Other };

[[nodiscard]] std::optional<PlatformKind> PlatformKindFromOption(std::string_view option);

} // namespace platform
