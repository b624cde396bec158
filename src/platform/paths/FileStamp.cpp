/*
 * Fills a file's stamp from a single stat call, so all its fields describe the same moment; any
 * stat failure gives none, not an exception.
 */
#include "platform/paths/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> StampOfFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& time) {
        // Widened to 64 bits before multiplying; 2 s and 5 ns become 2000000005.
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(time.tv_nsec);
    };
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.bytes = static_cast<std::uint64_t>(status.st_size);
    stamp.modifiedNanoseconds = nanoseconds(status.st_mtim);
    stamp.changedNanoseconds = nanoseconds(status.st_ctim);
    return stamp;
}

} // namespace platform
