/*
 * A file is read into a buffer of fixed size, and the result tells whether it was a file and how
 * many bytes arrived. Each table row builds its own situation in a fresh temporary folder and
 * returns the path to read. One test then reads that path and compares the outcome and the bytes
 * with the row.
 */
#include "platform/paths/WholeFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ReadWholeFile;
using Outcome = platform::WholeFileRead::Outcome;

// Small enough for a short text to overflow: the 19 bytes of the large case lose their last three.
constexpr std::size_t kRoom = 16;

struct FileCase {
    const char* name;
    std::function<fs::path(const fs::path&)> make; // in the folder given; the path to read
    Outcome outcome;
    std::string bytes; // what lands in the room
};

// GoogleTest finds this by argument type and prints the row's name in messages, in place of a raw
// dump of the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

fs::path Written(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

class WholeFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(WholeFileCases, ReadWhatIsThereOrSayWhyNot) {
    testing_support::TempFolder folder;
    const fs::path file = GetParam().make(folder.Path());
    std::array<unsigned char, kRoom> room{};
    const platform::WholeFileRead read = ReadWholeFile(file, room);
    EXPECT_EQ(read.outcome, GetParam().outcome);
    // Only the first read.bytes bytes are compared, since the rest of the room is not part of the
    // result. For rows with no expected bytes this also demands a count of 0.
    EXPECT_EQ(std::string(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(read.bytes)), GetParam().bytes);
}

// A file larger than the room still counts as Read, so the outcome alone does not tell that
// something was cut off; a count equal to the room means there may be more. Links are followed, so
// a link to a file reads as that file, while a link to nothing is NotAFile, just like a path that
// does not exist.
INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileCases,
    ::testing::Values(FileCase{"Small", [](const fs::path& f) { return Written(f / "a.png", "picture"); },
                               Outcome::Read, "picture"},
                      FileCase{"Empty", [](const fs::path& f) { return Written(f / "a.png", ""); }, Outcome::Read, ""},
                      FileCase{"LargerThanTheRoomFillsIt",
                               [](const fs::path& f) { return Written(f / "a.png", "0123456789abcdefXYZ"); },
                               Outcome::Read, "0123456789abcdef"},
                      FileCase{"ThroughALink",
                               [](const fs::path& f) {
                                   // Written creates the target first and returns its path, which
                                   // the link then points to.
                                   fs::create_symlink(Written(f / "real.png", "linked"), f / "link.png");
                                   return f / "link.png";
                               },
                               Outcome::Read, "linked"},
                      FileCase{"Missing", [](const fs::path& f) { return f / "none.png"; }, Outcome::NotAFile, ""},
                      FileCase{"UnderAFile", [](const fs::path& f) { return Written(f / "a.png", "x") / "b.png"; },
                               Outcome::NotAFile, ""},
                      FileCase{"AFolder",
                               [](const fs::path& f) {
                                   fs::create_directory(f / "a.png");
                                   return f / "a.png";
                               },
                               Outcome::NotAFile, ""},
                      FileCase{"ABrokenLink",
                               [](const fs::path& f) {
                                   // The target is never created, so the link itself exists but
                                   // leads nowhere.
                                   fs::create_symlink(f / "gone.png", f / "link.png");
                                   return f / "link.png";
                               },
                               Outcome::NotAFile, ""},
                      // Opened for reading, a pipe with no writer would hold the caller until one came.
                      FileCase{"APipe",
                               [](const fs::path& f) {
                                   // If the pipe could not be made, the path would not exist and
                                   // would give NotAFile as well, so the row would pass without
                                   // testing a pipe. Checking the result of mkfifo rules that out.
                                   EXPECT_EQ(::mkfifo((f / "a.png").c_str(), 0600), 0);
                                   return f / "a.png";
                               },
                               Outcome::NotAFile, ""}),
    [](const ::testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

} // namespace
