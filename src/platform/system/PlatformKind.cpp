/*
 * Maps an exact, case-sensitive option word to a platform; other text, even empty, gives none
 * instead of a default.
 */
#include "platform/system/PlatformKind.h"

namespace platform {

std::optional<PlatformKind> PlatformKindFromOption(std::string_view option) {
    if (option == "android") {
        return PlatformKind::Android;
    }
    if (option == "ios") {
        return PlatformKind::IPhone;
    }
    if (option == "desktop") {
        return PlatformKind::Other;
    }
    return std::nullopt;
}

} // namespace platform
