#pragma once
// What the system says of a file without reading it: enough to tell that a file looked at before
// is still the same, unchanged file. Any write to it, or a file put in its place, changes the
// change time, which no program can set back.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t bytes = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file under `file` (links followed, as a read follows them); none for
// anything else or nothing there.
[[nodiscard]] std::optional<FileStamp> StampOfFile(const std::filesystem::path& file);

} // namespace platform
