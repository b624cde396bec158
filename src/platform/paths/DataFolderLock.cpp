#include "platform/paths/DataFolderLock.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

std::string Describe(const std::filesystem::path& folder, std::optional<pid_t> holder) {
    std::string text = "the data folder " + folder.string() + " is in use by another copy of the game";
    if (holder) {
        text += " (process " + std::to_string(*holder) + ")";
    }
    return text;
}

// The holder writes its process id into the file; a copy that finds the folder taken names it.
std::optional<pid_t> ReadHolder(int descriptor) {
    char buffer[32] = {};
    const ssize_t length = ::pread(descriptor, buffer, sizeof(buffer) - 1, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const char* end = buffer + length;
    const auto [stop, error] = std::from_chars(buffer, end, pid);
    if (error != std::errc() || pid <= 0 || (stop != end && *stop != '\n')) {
        return std::nullopt;
    }
    return pid;
}

void WriteHolder(int descriptor) {
    const std::string text = std::to_string(::getpid()) + "\n";
    // Only a help for the message above: a failure here costs nothing but that help.
    if (::ftruncate(descriptor, 0) == 0) {
        static_cast<void>(::pwrite(descriptor, text.data(), text.size(), 0));
    }
}

bool IsReadOnlyError(int error) { return error == EROFS || error == EACCES || error == EPERM; }

} // namespace

DataFolderInUseError::DataFolderInUseError(std::filesystem::path folder, std::optional<pid_t> holder)
    : std::runtime_error(Describe(folder, holder)), _folder(std::move(folder)), _holder(holder) {}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _folder(folder) {
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a browser or mail program the game starts must not keep the folder locked
    // after the game has ended. No-follow: the holder's id is written into the file, and a link
    // planted in its place would have it written into (or created as) a file elsewhere.
    // Non-blocking: a pipe planted there is refused below instead of waited on.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (_descriptor < 0 && IsReadOnlyError(errno)) {
        // A folder nobody can write to: a lock file already there still serves (flock needs no
        // write access), and without one no copy can change the record, so there is nothing to
        // keep apart.
        _descriptor = ::open(file.c_str(), O_RDONLY | kFlags);
        if (_descriptor < 0 && errno == ENOENT) {
            return;
        }
    }
    if (_descriptor < 0) {
        const int error = errno;
        if (error == ELOOP) {
            throw std::system_error(error, std::generic_category(),
                                    "cannot use " + file.string() +
                                        ": it is a symbolic link, which the game does not follow (remove it)");
        }
        throw std::system_error(error, std::generic_category(), "cannot open " + file.string());
    }
    struct stat info {};
    if (::fstat(_descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        const bool regular = S_ISREG(info.st_mode);
        ::close(_descriptor);
        _descriptor = -1;
        throw std::runtime_error("cannot use " + file.string() + ": " +
                                 (regular ? "it is a hard link to another file, which the game does not write into"
                                          : "it is not a regular file") +
                                 " (remove it)");
    }
    // flock, not fcntl: an fcntl lock is dropped when any descriptor of the file in this process
    // closes, and belongs to the process rather than to this object.
    int result = 0;
    do {
        result = ::flock(_descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        const std::optional<pid_t> holder = error == EWOULDBLOCK ? ReadHolder(_descriptor) : std::nullopt;
        ::close(_descriptor);
        _descriptor = -1;
        if (error == EWOULDBLOCK) {
            throw DataFolderInUseError(folder, holder);
        }
        throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
    }
    WriteHolder(_descriptor);
}

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) {
        ::close(_descriptor); // closing the only descriptor drops the lock
    }
}

} // namespace platform
