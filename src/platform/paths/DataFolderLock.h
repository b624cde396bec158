#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace platform {

// Another running copy of the game holds the data folder.
class DataFolderInUseError : public std::runtime_error {
public:
    DataFolderInUseError(std::filesystem::path folder, std::optional<pid_t> holder);

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
    // The process that holds it, when it could be read.
    [[nodiscard]] std::optional<pid_t> Holder() const { return _holder; }

private:
    std::filesystem::path _folder;
    std::optional<pid_t> _holder;
};

// Keeps every other copy of the game off one data folder for as long as it lives, so two copies
// never write the same record over each other. It is an advisory lock on a file in the folder:
// the kernel drops it when the process ends, however it ends, so a crashed game never leaves the
// folder locked. The file stays; only the lock on it counts.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "zelvoria.lock";

    // Takes the lock at once or not at all. Throws DataFolderInUseError when another process
    // holds it, std::system_error when the lock file cannot be opened or locked or is a symbolic
    // link, std::runtime_error when it is not a regular file of its own (a hard link, a pipe), each
    // naming the file; nothing is written then, anywhere. In a folder that cannot be written and
    // holds no lock file yet it holds nothing (IsHeld() is false): no copy can change a record there.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
    [[nodiscard]] bool IsHeld() const { return _descriptor >= 0; }

private:
    std::filesystem::path _folder;
    int _descriptor = -1;
};

} // namespace platform
