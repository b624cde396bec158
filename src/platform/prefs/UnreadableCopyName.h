#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file name of a kept unreadable entry: "<key>.unreadable-<stamp>.txt", or with "-2", "-3" …
// after the stamp for the later copies of the same second. Characters that do not belong in a file
// name are replaced by '_', so a key can never lead outside the store's folder.
[[nodiscard]] std::string UnreadableCopyName(std::string_view key, std::string_view stamp, int attempt);

} // namespace platform
