// The game executable and its video decoder module: FFmpeg is the module's alone, and the game finds
// the module in its own folders the first time it plays a clip, or says once that it cannot and goes
// on without the clip, as it does for a damaged one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ZelvoriaProcess.h"
#include "support/ShellCommand.h"

namespace {

namespace fs = std::filesystem;
using zelvoria::testing::DescribeStatus;

const fs::path kBuild = ZELVORIA_BINARY_DIR;
constexpr const char* kModule = "zelvoria_video.so";

// The shared libraries `file` names as needed, as the dynamic loader reads them.
std::vector<std::string> NeededLibraries(const fs::path& file) {
    const zelvoria::testing::ShellRun readelf = zelvoria::testing::RunShell("readelf -d '" + file.string() + "'");
    EXPECT_EQ(readelf.status, 0) << readelf.out;
    static const std::regex kNeeded(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    std::vector<std::string> needed;
    for (std::sregex_iterator it(readelf.out.begin(), readelf.out.end(), kNeeded), end; it != end; ++it) {
        needed.push_back((*it)[1]);
    }
    return needed;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::vector<std::string> LinesWith(const std::string& output, const std::string& words) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find(words) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The files the run loaded at run time (dlopen), as the dynamic loader tells them under LD_DEBUG=files.
std::vector<std::string> DynamicallyLoaded(const std::string& output) {
    static const std::regex kLoaded(R"(file=(\S+) \[[0-9]+\];\s+dynamically loaded by)");
    std::vector<std::string> files;
    for (std::sregex_iterator it(output.begin(), output.end(), kLoaded), end; it != end; ++it) {
        files.push_back((*it)[1]);
    }
    return files;
}

bool MentionsFfmpeg(const std::string& output) {
    return output.find("file=libavcodec") != std::string::npos || output.find("file=libavformat") != std::string::npos;
}

class VideoDecoderLoading : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    // A copy of the game executable in a folder of its own, finding its content through
    // ZELVORIA_DATA_DIR, with the decoder in `place` under it (none: nowhere).
    [[nodiscard]] fs::path GameWithDecoderIn(const char* place) const {
        const fs::path root = _folder / "game";
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::copy_file(Binary(), root / "bin" / "zelvoria");
        if (place != nullptr) {
            fs::create_directories(root / place);
            fs::copy_file(kBuild / kModule, root / place / kModule);
        }
        return root / "bin" / "zelvoria";
    }

    // `arguments` run by `game` with the dynamic loader telling what it loads. It starts in the build
    // folder, which holds a decoder: the working folder is no place the game looks.
    [[nodiscard]] Finished RunTelling(const fs::path& game, const std::vector<std::string>& arguments) const {
        zelvoria::testing::ChildProcess::Options options = Command(arguments);
        options.arguments[0] = game.string();
        options.environment["ZELVORIA_DATA_DIR"] = kBuild.string();
        options.environment["LD_DEBUG"] = "files";
        options.workingFolder = kBuild.string();
        zelvoria::testing::ChildProcess child(options);
        Finished finished;
        finished.status = child.WaitForExit(Seconds(120));
        finished.output = child.Output();
        return finished;
    }
};

TEST_F(VideoDecoderLoading, TheGameExecutableNeedsNoFfmpegLibraryWhileItsDecoderDoes) {
    const std::vector<std::string> game = NeededLibraries(Binary());
    ASSERT_FALSE(game.empty());
    for (const std::string& library : game) {
        EXPECT_FALSE(StartsWith(library, "libav") || StartsWith(library, "libsw"))
            << "the game executable needs " << library;
    }
    const std::vector<std::string> module = NeededLibraries(kBuild / kModule);
    for (const char* library : {"libavformat", "libavcodec", "libswscale"}) {
        EXPECT_TRUE(std::any_of(module.begin(), module.end(),
                                [library](const std::string& name) { return StartsWith(name, library); }))
            << kModule << " does not need " << library;
    }
}

TEST_F(VideoDecoderLoading, OnlyAStartThatPlaysAClipLoadsTheDecoder) {
    const fs::path game = GameWithDecoderIn("bin");
    const std::vector<std::string> frames = {"--headless", "--frames", "120", "--data-dir", Data().string()};
    // A first start opens the how-to-play slideshow over its clip; the next one opens on the menu.
    const Finished first = RunTelling(game, frames);
    ASSERT_EQ(DescribeStatus(first.status), "exit status 0") << first.output;
    EXPECT_EQ(DynamicallyLoaded(first.output), std::vector<std::string>{(game.parent_path() / kModule).string()})
        << first.output;
    const Finished next = RunTelling(game, frames);
    ASSERT_EQ(DescribeStatus(next.status), "exit status 0") << next.output;
    EXPECT_TRUE(DynamicallyLoaded(next.output).empty()) << next.output;
    EXPECT_FALSE(MentionsFfmpeg(next.output)) << next.output;
}

// The tour plays the slideshow's and the celebration's clips. Wherever the decoder is in the game's
// folders, it is that file the game loads; with none there, each clip is refused in one line naming
// the clip, the decoder and the folders looked in, and the tour goes on without them.
TEST_F(VideoDecoderLoading, TheTourLoadsTheDecoderFromTheGamesFoldersOrSaysOnceForEachClipThatThereIsNone) {
    if (fs::exists(fs::path(ZELVORIA_INSTALL_PREFIX) / "lib" / "zelvoria" / kModule)) {
        GTEST_SKIP() << "an installed game's decoder in " << ZELVORIA_INSTALL_PREFIX << " would be found";
    }
    for (const char* place : {static_cast<const char*>(nullptr), "bin", "lib/zelvoria"}) {
        const std::string name = place != nullptr ? place : "nowhere";
        const fs::path game = GameWithDecoderIn(place);
        const Finished tour = RunTelling(game, {"tour", "--out", (_folder / "tour").string()});
        EXPECT_EQ(DescribeStatus(tour.status), "exit status 0") << name << "\n" << tour.output;
        EXPECT_TRUE(fs::exists(_folder / "tour" / "HowToPlay.png")) << name << "\n" << tour.output;
        if (place != nullptr) {
            EXPECT_EQ(DynamicallyLoaded(tour.output),
                      std::vector<std::string>{(_folder / "game" / place / kModule).string()})
                << name << "\n"
                << tour.output;
            EXPECT_TRUE(LinesWith(tour.output, "cannot be played").empty()) << name << "\n" << tour.output;
            continue;
        }
        EXPECT_TRUE(DynamicallyLoaded(tour.output).empty()) << tour.output;
        EXPECT_FALSE(MentionsFfmpeg(tour.output)) << tour.output;
        for (const char* clip : {"HowToPlayDemo.mp4", "LevelCompleted.mp4"}) {
            const std::vector<std::string> refused = LinesWith(tour.output, std::string(clip) + " cannot be played");
            ASSERT_EQ(refused.size(), 1u) << clip << "\n" << tour.output;
            EXPECT_TRUE(StartsWith(refused[0], "E|Video clip ")) << refused[0];
            EXPECT_NE(refused[0].find(kModule), std::string::npos) << refused[0];
            EXPECT_NE(refused[0].find(game.parent_path().string()), std::string::npos) << refused[0];
        }
    }
}

} // namespace
