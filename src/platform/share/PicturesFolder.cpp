/*
 * Finds where pictures belong and stores a copy there under a time-stamped name. The folder comes
 * from a desktop tool, with a fallback under the home folder; an empty path means neither worked,
 * and SavePictureCopy turns that into an exception. The source is read into memory before anything
 * is created, so an unreadable picture leaves no new folder or file.
 */
#include "platform/share/PicturesFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/share/ChildProcess.h"

namespace platform {

namespace {

std::string WithoutTrailingNewlines(std::string text) {
    // The tool ends its answer with a newline, which would otherwise become part of the folder's
    // name.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

std::vector<char> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("the picture " + file.string() + " cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::filesystem::path FindPicturesFolder() {
    const char* homeText = std::getenv("HOME");
    const std::filesystem::path home = homeText != nullptr ? homeText : "";
    if (const auto tool = FindOnPath("xdg-user-dir")) {
        const ProgramRun run = RunProgram({tool->string(), "PICTURES"}, true);
        const std::filesystem::path named = WithoutTrailingNewlines(run.output);
        // A tool that fails to start has status -1 and falls through to the default. Both paths
        // are normalised as text, so "/home/./sam" counts as the home folder "/home/sam".
        if (run.exitStatus == 0 && named.is_absolute() && named.lexically_normal() != home.lexically_normal()) {
            return named;
        }
    }
    if (home.empty() || !home.is_absolute()) {
        return {};
    }
    return home / "Pictures";
}

std::string PictureFileName(const LocalDateTime& moment) {
    using namespace std::chrono;
    // Rounding down to seconds, then to days, splits the moment: 14:03:09.8 becomes 14:03:09, and
    // what remains past midnight gives the three time fields.
    const local_seconds whole = floor<seconds>(moment.GetWallClock());
    const local_days day = floor<days>(whole);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{whole - day};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Zelvoria %04d-%02u-%02u %02d-%02d-%02d.png", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::filesystem::path SavePictureCopy(const std::filesystem::path& picture, const std::filesystem::path& folder,
                                      const LocalDateTime& moment) {
    if (folder.empty()) {
        throw std::runtime_error("there is no Pictures folder (no home folder is set)");
    }
    const std::vector<char> bytes = ReadWhole(picture);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(folder.string() + " cannot be made: " + error.message());
    }
    const std::string name = PictureFileName(moment);
    // Drops the four characters of ".png" so that a number can go before the extension.
    const std::string stem = name.substr(0, name.size() - 4);
    // Copy 1 is the plain name and 2 to 999 carry their number, so 999 names are tried before
    // giving up.
    for (int copy = 1; copy < 1000; ++copy) {
        const std::filesystem::path target = folder / (copy == 1 ? name : stem + " (" + std::to_string(copy) + ").png");
        // O_EXCL: the name is claimed and created in one step, so nothing is ever replaced.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name moves on to the next number; other errors would likely repeat, so
            // they end the attempt.
            if (errno == EEXIST) {
                continue;
            }
            throw std::runtime_error(folder.string() + " is not writable: " + std::strerror(errno));
        }
        std::size_t written = 0;
        int writeError = 0;
        while (written < bytes.size()) {
            // A write may take fewer bytes than asked. If 4096 of 10000 go out, the next call
            // starts at offset 4096 with 5904 left.
            const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                writeError = errno;
                break;
            }
            written += static_cast<std::size_t>(count);
        }
        // Some disk errors surface only when the data is flushed, so success is not reported
        // before this.
        if (writeError == 0 && ::fsync(fd) != 0) {
            writeError = errno;
        }
        // The descriptor is closed even after a failure, but the first error is the one kept for
        // the message.
        if (::close(fd) != 0 && writeError == 0) {
            writeError = errno;
        }
        // Exclusive creation means this call made the file, so removing it cannot delete an older
        // picture.
        if (writeError != 0) {
            ::unlink(target.c_str());
            throw std::runtime_error(target.string() + " could not be written: " + std::strerror(writeError));
        }
        return target;
    }
    throw std::runtime_error("too many pictures named " + name + " in " + folder.string());
}

} // namespace platform
