/*
 * Joins the cleaned key, a fixed middle and the cleaned stamp, so the only dots in the result are
 * the two written here.
 */
#include "platform/prefs/UnreadableCopyName.h"

namespace platform {

namespace {

std::string FileNameSafe(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        // Tested byte by byte, so a two-byte UTF-8 letter becomes "__".
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe.push_back(plain ? c : '_');
    }
    if (safe.empty()) {
        safe = "_";
    }
    return safe;
}

} // namespace

std::string UnreadableCopyName(std::string_view key, std::string_view stamp, int attempt) {
    std::string name = FileNameSafe(key) + ".unreadable-" + FileNameSafe(stamp);
    if (attempt > 1) {
        name += "-" + std::to_string(attempt);
    }
    return name + ".txt";
}

} // namespace platform
