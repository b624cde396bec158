/*
 * Reads a file into the caller's buffer and replaces one by way of a temporary sibling, on bare
 * POSIX calls. Both functions hold their descriptor in a scope-bound owner, so early returns need
 * no close of their own. They share no state, and failures come back as return values taken from
 * errno and the call results.
 */
#include "platform/paths/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the descriptor whatever way the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // A failed open leaves a negative value here, which must not reach close.
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    [[nodiscard]] int Get() const { return _fd; }

private:
    int _fd;
};

} // namespace

WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::span<unsigned char> room) {
    using Outcome = WholeFileRead::Outcome;
    // Non-blocking, so a pipe under the name is looked at (and refused) instead of waited on.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // Taken before the stat below, which may overwrite errno.
        const bool absent = errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG;
        struct stat status {};
        // A file that is there but cannot be opened is unreadable, not missing.
        return {absent || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ? Outcome::NotAFile
                                                                                         : Outcome::Unreadable,
                0};
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the type checked belongs to the very file read
    // below even if the name is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {Outcome::NotAFile, 0};
    }
    std::size_t read = 0;
    // One read may return less than asked, so it goes on until end of file or a full room: with
    // room for 8, a 5-byte file gives 5 then 0 and reports 5, while a 12-byte file stops at 8.
    while (read < room.size()) {
        const ssize_t got = ::read(fd.Get(), room.data() + read, room.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {Outcome::Unreadable, read};
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    return {Outcome::Read, read};
}

bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Same folder as the target, since rename cannot cross file systems. mkostemp overwrites the
    // X's in this string, so the later unlink and rename use the real name.
    std::string temporary = (folder / ("." + file.filename().string() + ".partial-XXXXXX")).string();
    // mkostemp makes the file anew with mode 0600.
    const Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (wrote <= 0) {
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(wrote);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform
