// Ctrl+C and `kill` end a run the way closing its window does: at the end of the frame, status 0,
// the record on disk whole and holding what the run stored.

#include <signal.h>

#include <string>
#include <vector>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::DisplayNumber;
using zelvoria::testing::FindProgram;

// The tests start the built game as a child process, wait until its output shows it is up, send it
// the signal given as the test parameter and expect exit status 0 within a second. The headless
// and window runs begin on an older plain record and end by reading the stored one back, so a stop
// that lost the conversion would show. The tour is checked instead for leaving its temporary
// folder empty.
constexpr std::chrono::seconds kWithinASecond(1);

class StopSignal : public zelvoria::testing::ZelvoriaProcessTest, public ::testing::WithParamInterface<int> {
protected:
    // A record of an earlier version, which the game converts and stores as it starts.
    void WriteEarlierRecord() const {
        std::filesystem::create_directories(Data());
        platform::SqlitePreferencesStore store(Data() / "preferences.sqlite3");
        store.SetString("gameData", R"({"levelIndex":2,"lastUnlockedLevelIndex":3,"life":2,"diamond":17})");
    }

    // The level indexes come back doubled, 2 as 4 and 3 as 6, while life and diamond stay 2 and
    // 17. The fallback of -1 makes a missing field fail just as a wrong number does.
    void ExpectConvertedRecord() const {
        const nlohmann::json record = StoredRecord();
        EXPECT_EQ(record.value("levelIndex", -1), 4) << record.dump();
        EXPECT_EQ(record.value("lastUnlockedLevelIndex", -1), 6) << record.dump();
        EXPECT_EQ(record.value("life", -1), 2) << record.dump();
        EXPECT_EQ(record.value("diamond", -1), 17) << record.dump();
    }

    void StopAndExpectACleanEnd(ChildProcess& game) const { StopAndExpectACleanEnd(game, ReadyLine()); }
    void StopAndExpectACleanEnd(ChildProcess& game, const std::string& readyLine) const {
        // The signal has to wait for this line: sent during start-up it could meet its default
        // action, which ends the process by signal and not with status 0.
        ASSERT_TRUE(game.WaitForOutput(readyLine, std::chrono::seconds(60))) << game.Output();
        game.Signal(GetParam());
        EXPECT_EQ(DescribeStatus(game.WaitForExit(kWithinASecond)), "exit status 0") << game.Output();
    }
};

TEST_P(StopSignal, EndsAHeadlessRunWithinASecond) {
    WriteEarlierRecord();
    // So many frames cannot be played before the signal comes, so the run's end is the signal's
    // doing.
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

TEST_P(StopSignal, EndsTheWindowGameWithinASecond) {
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    ChildProcess::Options serverOptions;
    // With -displayfd Xvfb picks a free display number itself and prints it to descriptor 1, so
    // the test needs no fixed number that another server might hold.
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
