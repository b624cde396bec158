// What the command line cannot honour it refuses at once: exit status 2, a message that names the
// option and what it wants, nothing written anywhere.

#include <ostream>
#include <string>
#include <vector>

#include "app/ZelvoriaProcess.h"

namespace {

using zelvoria::testing::DescribeStatus;

// The parameter rows are built before a test has its own folder, so they carry this marker and the
// test body puts the real path in its place.
constexpr const char* kDataFolder = "{data}"; // stands for the test's data folder

// One refused command line and the complaint expected for it.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> arguments;
    const char* message; // the first line, after "zelvoria: "
};

// GoogleTest finds this through the namespace of Refusal and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// Joins the fixture that runs the game as a process of its own with one row of the table below.
class CommandLineRefuses : public zelvoria::testing::ZelvoriaProcessTest,
                           public ::testing::WithParamInterface<Refusal> {};

// Runs once for each row: swaps in the data folder, starts the game, then checks the status, the
// first line of output and that no folder was touched.
TEST_P(CommandLineRefuses, WithStatus2AndOneLineSayingWhy) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        // Compares the text of the whole argument; a marker inside a longer argument would be
        // passed on as it is.
        arguments.push_back(argument == kDataFolder ? Data().string() : argument);
    }
    // A command line that is not refused may run for ever (10^20 frames did): it is stopped.
    const Finished run = Run(arguments, Seconds(20));
    // Stops here on any other ending, a run cut off by the time limit included, as the message
    // would then mean little.
    ASSERT_EQ(DescribeStatus(run.status), "exit status 2") << run.output;
    // Cuts the output at its first line break, or takes all of it when there is none, so later
    // lines are not compared.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), std::string("zelvoria: ") + GetParam().message);
    EXPECT_FALSE(std::filesystem::exists(Data()));
    // Some rows name no data folder, so the default one must not appear either.
    EXPECT_FALSE(std::filesystem::exists(DefaultData()));
    EXPECT_TRUE(std::filesystem::is_empty(Temporary()));
    EXPECT_TRUE(std::filesystem::is_empty(WorkingFolder()));
}

const std::string data = kDataFolder;

// The rows keep two kinds of complaint apart. A number outside the range gets "must be from", even
// when it is too large for the type: 100000000000000000000 frames and 1e400 seconds are both told
// the range. Text that is no finite number gets "expected", which includes nan and inf. When a
// value is left out, the option that follows is not swallowed as the value but named in the
// message, while -inf, which also starts with a dash, is still read as a value.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineRefuses,
    ::testing::Values(
        Refusal{"FramesBeyondAnyRun",
                {"--headless", "--frames", "100000000000000000000", "--data-dir", data},
                "--frames: must be from 1 to 1000000000"},
        Refusal{
            "NoFrames", {"--headless", "--frames", "0", "--data-dir", data}, "--frames: must be from 1 to 1000000000"},
        Refusal{"FramesInWords",
                {"--headless", "--frames", "ten", "--data-dir", data},
                "--frames: expected a whole number, not 'ten'"},
        Refusal{"FramesMissing",
                {"--headless", "--frames", "--seed", "3", "--data-dir", data},
                "--frames: expected a whole number, not the option --seed"},
        Refusal{"SeedMissing",
                {"--headless", "--seed", "--frames", "3", "--data-dir", data},
                "--seed: expected a whole number, not the option --frames"},
        Refusal{"EmptyDataFolder",
                {"--headless", "--frames", "3", "--data-dir", ""},
                "--data-dir: expected a folder, not an empty name"},
        Refusal{"DataFolderMissing",
                {"--data-dir", "--headless", "--frames", "3"},
                "--data-dir: expected a folder, not the option --headless"},
        Refusal{"EmptyDataFolderToShow",
                {"save", "show", "--data-dir", ""},
                "--data-dir: expected a folder, not an empty name"},
        Refusal{"AccuracyNotANumber",
                {"autoplay", "--accuracy", "nan"},
                "--accuracy: expected a number from 0 to 1, not 'nan'"},
        Refusal{"AccuracyInfinite",
                {"autoplay", "--accuracy", "inf"},
                "--accuracy: expected a number from 0 to 1, not 'inf'"},
        Refusal{"AccuracyAboveOne", {"autoplay", "--accuracy", "1.5"}, "--accuracy: must be from 0 to 1"},
        Refusal{"AnswerAfterNotANumber",
                {"autoplay", "--answer-after", "nan"},
                "--answer-after: expected a number from 0 to 3600, not 'nan'"},
        Refusal{"AnswerAfterMinusInfinity",
                {"autoplay", "--answer-after", "-inf"},
                "--answer-after: expected a number from 0 to 3600, not '-inf'"},
        Refusal{"AnswerAfterBeyondADouble",
                {"autoplay", "--answer-after", "1e400"},
                "--answer-after: must be from 0 to 3600"},
        Refusal{"NoBoards", {"autoplay", "--boards", "0"}, "--boards: must be from 1 to 1000000"},
        Refusal{"UnknownMode", {"autoplay", "--mode", "sprint"}, "--mode: sprint not in {endless,daily,relaxed}"},
        Refusal{"ModeMissing",
                {"autoplay", "--mode", "--boards", "1"},
                "--mode: expected endless, daily or relaxed, not the option --boards"},
        Refusal{"ADayThatDoesNotExist",
                {"autoplay", "--mode", "daily", "--date", "2027-02-30"},
                "--date: expected a date, YYYY-MM-DD, e.g. 2027-01-05"},
        Refusal{"ADateWrittenOtherwise",
                {"autoplay", "--mode", "daily", "--date", "5.1.2027"},
                "--date: expected a date, YYYY-MM-DD, e.g. 2027-01-05"},
        Refusal{"ADateWithoutTheDailyChallenge",
                {"autoplay", "--mode", "endless", "--date", "2027-01-05"},
                "--date: goes with --mode daily"},
        Refusal{"AutoplayDataFolderMissing",
                {"autoplay", "--data-dir", "--dev"},
                "--data-dir: expected a folder, not the option --dev"},
        Refusal{"ScreenshotsFolderMissing",
                {"autoplay", "--screenshots", "--boards", "1"},
                "--screenshots: expected a folder, not the option --boards"},
        Refusal{"TourFolderMissing", {"tour", "--out", "--dev"}, "--out: expected a folder, not the option --dev"},
        Refusal{"PlatformMissing",
                {"--headless", "--platform", "--ads", "none", "--data-dir", data},
                "--platform: expected android, ios or desktop, not the option --ads"},
        Refusal{"ScreenshotFileMissing",
                {"--headless", "--screenshot", "--frames", "3", "--data-dir", data},
                "--screenshot: expected a file, not the option --frames"},
        Refusal{"WindowSizeMissing",
                {"--window", "--headless", "--data-dir", data},
                "--window: expected WIDTHxHEIGHT, not the option --headless"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

} // namespace
