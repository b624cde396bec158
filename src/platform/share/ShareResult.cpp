/*
 * Gives each share result a fixed text; a value outside the enumeration reads as "Undetermined".
 */
#include "platform/share/IShareSheet.h"

namespace platform {

std::string_view ShareResultName(ShareResult result) {
    switch (result) {
    case ShareResult::Undetermined: return "Undetermined";
    case ShareResult::Shared: return "Shared";
    case ShareResult::NotShared: return "NotShared";
    }
    return "Undetermined";
}

} // namespace platform
