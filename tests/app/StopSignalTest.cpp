// Ctrl+C and `kill` end a run the way closing its window does: at the end of the frame, status 0,
// the record on disk whole and holding what the run stored.

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/ZelvoriaProcess.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;

constexpr std::chrono::seconds kWithinASecond(1);

class StopSignal : public zelvoria::testing::ZelvoriaProcessTest, public ::testing::WithParamInterface<int> {
protected:
    // A record of an earlier version, which the game converts and stores as it starts.
    void WriteEarlierRecord() const {
        std::filesystem::create_directories(Data());
        platform::SqlitePreferencesStore store(Data() / "preferences.sqlite3");
        store.SetString("gameData", R"({"levelIndex":2,"lastUnlockedLevelIndex":3,"life":2,"diamond":17})");
    }

    void ExpectConvertedRecord() const {
        const nlohmann::json record = StoredRecord();
        EXPECT_EQ(record.value("levelIndex", -1), 4) << record.dump();
        EXPECT_EQ(record.value("lastUnlockedLevelIndex", -1), 6) << record.dump();
        EXPECT_EQ(record.value("life", -1), 2) << record.dump();
        EXPECT_EQ(record.value("diamond", -1), 17) << record.dump();
    }

    void StopAndExpectACleanEnd(ChildProcess& game) const { StopAndExpectACleanEnd(game, ReadyLine()); }
    void StopAndExpectACleanEnd(ChildProcess& game, const std::string& readyLine) const {
        ASSERT_TRUE(game.WaitForOutput(readyLine, std::chrono::seconds(60))) << game.Output();
        game.Signal(GetParam());
        EXPECT_EQ(DescribeStatus(game.WaitForExit(kWithinASecond)), "exit status 0") << game.Output();
    }
};

TEST_P(StopSignal, EndsAHeadlessRunWithinASecond) {
    WriteEarlierRecord();
    ChildProcess game(Command({"--headless", "--frames", "1000000000", "--data-dir", Data().string()}));
    StopAndExpectACleanEnd(game);
    ExpectConvertedRecord();
}

TEST_P(StopSignal, EndsATourWithinASecondAndTakesItsScratchRecordAlong) {
    const std::filesystem::path screens = WorkingFolder() / "screens";
    ChildProcess tour(Command({"tour", "--out", screens.string()}));
    StopAndExpectACleanEnd(tour, "I|Playing on the record in " + Temporary().string());
    EXPECT_TRUE(std::filesystem::is_empty(Temporary())) << tour.Output();
}

// Xvfb ships with the Makefile's packages; a machine without it cannot show a window at all.
std::optional<std::string> FindXvfb() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path program = std::filesystem::path(folder) / "Xvfb";
        if (std::filesystem::exists(program)) {
            return program.string();
        }
    }
    return std::nullopt;
}

// The display number Xvfb writes to its standard output once it takes connections.
std::optional<int> DisplayNumber(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            break;
        }
        const std::string line = output.substr(start, end - start);
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return std::isdigit(c) != 0; })) {
            return std::stoi(line);
        }
        start = end + 1;
    }
    return std::nullopt;
}

TEST_P(StopSignal, EndsTheWindowGameWithinASecond) {
    const std::optional<std::string> xvfb = FindXvfb();
    if (!xvfb) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    ChildProcess::Options serverOptions;
    serverOptions.arguments = {*xvfb, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    ChildProcess server(serverOptions);
    ASSERT_TRUE(server.WaitForOutput([](const std::string& output) { return DisplayNumber(output).has_value(); },
                                     std::chrono::seconds(30)))
        << server.Output();
    const std::optional<int> display = DisplayNumber(server.Output());

    WriteEarlierRecord();
    ChildProcess::Options gameOptions = Command({"--data-dir", Data().string()});
    gameOptions.environment["DISPLAY"] = ":" + std::to_string(*display);
    gameOptions.environment["SDL_VIDEODRIVER"] = "x11";
    ChildProcess game(gameOptions);
    StopAndExpectACleanEnd(game);
    EXPECT_EQ(game.Output().find("No display available"), std::string::npos) << game.Output();
    ExpectConvertedRecord();
    server.Signal(SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

} // namespace
