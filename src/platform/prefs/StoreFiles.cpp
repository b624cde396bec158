#include "platform/prefs/StoreFiles.h"

#include "platform/prefs/PreferencesStoreError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

[[noreturn]] void Fail(const std::string& what, int error) {
    throw PreferencesStoreError(what + ": " + std::strerror(error));
}

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// rename() that refuses to replace: 0, or the errno (EEXIST when `to` is taken).
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: check, then move. Only this game writes in the folder.
    if (Exists(to)) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The folder's own entry must reach the disk too, or a rename could be undone by a power cut.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void NarrowMode(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
        return; // a link has no mode of its own, and its target is not ours to change
    }
    ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600);
}

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

fs::path MoveStoreAside(const fs::path& file, std::string_view stamp) {
    const fs::path folder = file.parent_path();
    const std::string base = file.filename().string() + ".unreadable-" + std::string(stamp);
    for (int attempt = 1;; ++attempt) {
        const fs::path target = folder / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        bool taken = Exists(target);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || Exists(target.string() + suffix);
        }
        if (taken) {
            continue;
        }
        // The companions go first: a log left beside a new, empty store would be played into it.
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = file.string() + suffix;
            if (!Exists(companion)) {
                continue;
            }
            const fs::path companionTarget = target.string() + suffix;
            if (const int error = RenameNoReplace(companion, companionTarget); error != 0) {
                Fail("cannot move " + companion.string() + " to " + companionTarget.string(), error);
            }
            NarrowMode(companionTarget);
        }
        const int error = RenameNoReplace(file, target);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            Fail("cannot move " + file.string() + " to " + target.string(), error);
        }
        NarrowMode(target);
        SyncFolder(folder);
        return target;
    }
}

bool WriteNewFileDurably(const fs::path& folder, std::string_view name, std::string_view text) {
    const fs::path target = folder / std::string(name);
    std::string temporary = (folder / ("." + std::string(name) + ".partial-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot create a file in " + folder.string(), errno);
    }
    auto discard = [&](int error) {
        ::unlink(temporary.c_str());
        Fail("cannot write " + target.string(), error);
    };
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        discard(error);
    }
    if (::close(fd) != 0) {
        discard(errno);
    }
    const int error = RenameNoReplace(temporary, target);
    if (error == EEXIST) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (error != 0) {
        discard(error);
    }
    SyncFolder(folder);
    return true;
}

} // namespace platform
