// Ctrl+C or `kill` stops the bot at the end of a frame: it prints what it played, exits 0, and the
// stored record holds the same figures.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;

// ZELVORIA_BINARY in the environment wins, so a run can be aimed at another executable; without it
// the path is built from the directory macro set at compile time.
std::string Binary() {
    const char* binary = std::getenv("ZELVORIA_BINARY");
    return binary != nullptr ? binary : std::string(ZELVORIA_BINARY_DIR) + "/zelvoria";
}

// The one line of JSON in the output, or an empty object.
nlohmann::json ReportIn(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // A match at position 0 makes rfind a "starts with" test, so other printed lines are
        // passed over. A matching line that does not parse gives a discarded value instead of an
        // exception, and the caller's check for "boards" then fails with the whole output shown.
        if (line.rfind(R"({"boards":)", 0) == 0) {
            return nlohmann::json::parse(line, nullptr, false);
        }
    }
    return nlohmann::json::object();
}

class AutoplaySignal : public ::testing::TestWithParam<int> {
protected:
    [[nodiscard]] ChildProcess::Options Command(std::vector<std::string> arguments) const {
        ChildProcess::Options options;
        options.arguments = {Binary()};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        // Null, offscreen and dummy drivers let the child run on a machine with neither a display
        // nor a sound device.
        options.environment = {
            {"ALSOFT_DRIVERS", "null"}, {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
        return options;
    }

    // Must stay declared before _folder: members are initialised in order of declaration, and
    // _folder reads its path from here.
    testing_support::TempFolder _temp;
    const std::filesystem::path _folder = _temp.Path();
};

TEST_P(AutoplaySignal, StopsWithinASecondAndReportsWhatTheRecordHolds) {
    const std::filesystem::path data = _folder / "data";
    const std::filesystem::path boards = _folder / "boards";
    // A million boards is far more than can be played before the signal, so a smaller count in the
    // report shows that the run was cut short.
    ChildProcess bot(Command({"autoplay", "--boards", "1000000", "--answer-after", "0.5", "--ads", "none", "--data-dir",
                              data.string(), "--screenshots", boards.string()}));
    // The picture of the second board: the bot is past its first answer.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // WaitForExit is both the 20 ms pause between looks at the folder and the check that the bot
    // has not ended by itself, which fails the test at once instead of after two minutes.
    while (!std::filesystem::exists(boards / "board_0002.png") && std::chrono::steady_clock::now() < giveUpAt) {
        ASSERT_FALSE(bot.WaitForExit(std::chrono::milliseconds(20)).has_value()) << bot.Output();
    }
    ASSERT_TRUE(std::filesystem::exists(boards / "board_0002.png")) << bot.Output();

    bot.Signal(GetParam());
    ASSERT_EQ(DescribeStatus(bot.WaitForExit(std::chrono::seconds(1))), "exit status 0") << bot.Output();
    const nlohmann::json report = ReportIn(bot.Output());
    ASSERT_TRUE(report.contains("boards")) << bot.Output();
    EXPECT_GE(report["boards"].get<int>(), 1);
    EXPECT_LT(report["boards"].get<int>(), 1000000);

    // A second process reads the same data directory once the bot has exited, so the figures
    // compared below come from storage and not from the bot's memory.
    ChildProcess show(Command({"save", "show", "--data-dir", data.string()}));
    ASSERT_EQ(DescribeStatus(show.WaitForExit(std::chrono::seconds(30))), "exit status 0") << show.Output();
    const nlohmann::json record = nlohmann::json::parse(show.Output(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << show.Output();
    EXPECT_GT(record["score"].get<int>(), 0);
    for (const char* figure : {"score", "diamond", "star", "life", "levelIndex"}) {
        EXPECT_EQ(record[figure], report[figure]) << figure;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, AutoplaySignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

} // namespace
