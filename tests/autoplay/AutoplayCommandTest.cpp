// `zelvoria autoplay` as a user runs it: the built binary, headless, on a record of its own. The
// figures it prints come from the game; these tests hold them to the rules of play.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

// The binary under test: ZELVORIA_BINARY when set (a build elsewhere), else the one of this build.
std::string Binary() {
    if (const char* binary = std::getenv("ZELVORIA_BINARY")) {
        return binary;
    }
    return std::string(ZELVORIA_BINARY_DIR) + "/zelvoria";
}

class AutoplayCommandTest : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::vector<std::string> lines; // standard output
        std::string errors;             // standard error
    };

    Run Autoplay(const std::string& arguments) {
        const std::filesystem::path errors = _folder / "stderr.txt";
        const std::string command = "ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + Binary() +
                                    "' autoplay --data-dir '" + (_folder / "data").string() + "' " + arguments +
                                    " 2>'" + errors.string() + "'";
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        std::array<char, 4096> buffer{};
        std::string out;
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            out += buffer.data();
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::size_t start = 0;
        while (start < out.size()) {
            const std::size_t end = out.find('\n', start);
            run.lines.push_back(out.substr(start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? out.size() : end + 1;
        }
        std::ifstream errorFile(errors);
        run.errors.assign(std::istreambuf_iterator<char>(errorFile), std::istreambuf_iterator<char>());
        return run;
    }

    // The one JSON line of a finished run, its members in the order they came.
    nlohmann::ordered_json Report(const std::string& arguments) {
        const Run run = Autoplay(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.lines.size(), 1u) << run.errors;
        if (run.lines.empty()) {
            return nlohmann::ordered_json::object();
        }
        return nlohmann::ordered_json::parse(run.lines.front(), nullptr, false);
    }

    // How many levels a player completes in `boards` boards without a mistake, from the content.
    static int LevelsCompletedIn(int boards) {
        std::ifstream file(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
        const nlohmann::json content = nlohmann::json::parse(file);
        int completed = 0;
        for (const auto& level : content.at("levels")) {
            const auto size = static_cast<int>(level.at("boards").size());
            if (boards < size) {
                break;
            }
            boards -= size;
            ++completed;
        }
        return completed;
    }

    // Every board of every level, from the content.
    static int BoardsInAllLevels() {
        std::ifstream file(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
        const nlohmann::json content = nlohmann::json::parse(file);
        int boards = 0;
        for (const auto& level : content.at("levels")) {
            boards += static_cast<int>(level.at("boards").size());
        }
        return boards;
    }

    // What the timer gives for each of the first `boards` boards tapped `after` seconds into it:
    // whole seconds left + 1 points and whole seconds / 5 + 1 diamonds, each level with its own
    // time or the configuration's 15 s.
    struct Earned {
        int score = 0;
        int diamonds = 0;
        double seconds = 0; // the boards' full times
    };
    static Earned EarnedIn(int boards, double after) {
        std::ifstream file(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
        const nlohmann::json content = nlohmann::json::parse(file);
        Earned earned;
        for (const auto& level : content.at("levels")) {
            const double time = level.value("boardTime", 15.0);
            for (std::size_t j = 0; j < level.at("boards").size() && boards > 0; ++j, --boards) {
                const int whole = static_cast<int>(time - after - 1e-3);
                earned.score += whole + 1;
                earned.diamonds += whole / 5 + 1;
                earned.seconds += time;
            }
        }
        return earned;
    }

    // A price of the shipped configuration.
    static int Price(const char* name) {
        std::ifstream file(std::filesystem::path(ZELVORIA_SOURCE_DIR) / "content" / "configuration.json");
        return nlohmann::json::parse(file).at("gameConfiguration").at(name).get<int>();
    }

    testing_support::TempFolder _temp;
    const std::filesystem::path _folder = _temp.Path();
};

TEST_F(AutoplayCommandTest, FortyCorrectAnswersEarnWhatTheTimerGives) {
    const nlohmann::ordered_json report = Report("--boards 40 --accuracy 1 --answer-after 2.5 --ads none --seed 7");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 40);
    EXPECT_EQ(report["correct"], 40);
    EXPECT_EQ(report["wrong"], 0);
    EXPECT_EQ(report["timeouts"], 0);
    EXPECT_EQ(report["livesLost"], 0);
    EXPECT_EQ(report["gameOvers"], 0);
    // Tapped 2.5 s into a 15 s board: 12 whole seconds left, so 13 points and 12 / 5 + 1 = 3
    // diamonds; into an 8 s board, 6 points and 2 diamonds. A star for every tenth in a row.
    const Earned earned = EarnedIn(40, 2.5);
    EXPECT_EQ(report["score"], earned.score);
    EXPECT_EQ(report["highestScore"], earned.score);
    EXPECT_EQ(report["diamond"], earned.diamonds);
    EXPECT_EQ(report["star"], 4);
    const int levels = LevelsCompletedIn(40);
    EXPECT_EQ(report["levelsCompleted"], levels);
    EXPECT_EQ(report["levelIndex"], levels);
    EXPECT_EQ(report["lastUnlockedLevelIndex"], levels);
    EXPECT_EQ(report["life"], 3 + levels);
    // The first interstitial is asked for at the 5th finished board. None can be shown without an
    // ads network, and one that was not shown is asked for again 5 boards later.
    EXPECT_EQ(report["interstitialsRequested"], 40 / 5);
    EXPECT_EQ(report["interstitialsShown"], 0);
    EXPECT_GT(report["frames"].get<long long>(), 0);
    EXPECT_GT(report["gameSeconds"].get<double>(), 40 * 2.5);
    EXPECT_GT(report["wallSeconds"].get<double>(), 0.0);
    // Members in their order, what was spent last; without --spend nothing is.
    std::vector<std::string> members;
    for (const auto& member : report.items()) {
        members.push_back(member.key());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"boards",
                                                 "correct",
                                                 "wrong",
                                                 "timeouts",
                                                 "livesLost",
                                                 "levelsCompleted",
                                                 "gameOvers",
                                                 "interstitialsRequested",
                                                 "interstitialsShown",
                                                 "score",
                                                 "highestScore",
                                                 "diamond",
                                                 "star",
                                                 "life",
                                                 "levelIndex",
                                                 "lastUnlockedLevelIndex",
                                                 "frames",
                                                 "gameSeconds",
                                                 "wallSeconds",
                                                 "hints",
                                                 "diamondsSpent",
                                                 "continues",
                                                 "starsSpent"}));
    EXPECT_EQ(report["hints"], 0);
    EXPECT_EQ(report["diamondsSpent"], 0);
    EXPECT_EQ(report["continues"], 0);
    EXPECT_EQ(report["starsSpent"], 0);
}

TEST_F(AutoplayCommandTest, SpendingBuysHintsAfterLostBoardsAndContinuesAfterGameOvers) {
    const nlohmann::ordered_json report =
        Report("--boards 120 --accuracy 0.8 --answer-after 2 --ads none --seed 4 --spend");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 120);
    EXPECT_GE(report["hints"].get<int>(), 1);
    EXPECT_GE(report["continues"].get<int>(), 1);
    // At the configuration's prices, and only where a player would spend.
    EXPECT_EQ(report["diamondsSpent"], report["hints"].get<int>() * Price("showTargetToFindDiamondPrice"));
    EXPECT_EQ(report["starsSpent"], report["continues"].get<int>() * Price("continueLevelStarPrice"));
    EXPECT_LE(report["hints"].get<int>(), report["wrong"].get<int>() + report["timeouts"].get<int>());
    EXPECT_LE(report["continues"].get<int>(), report["gameOvers"].get<int>());
    EXPECT_GE(report["diamond"].get<int>(), 0);
}

TEST_F(AutoplayCommandTest, WithNothingToSpendTheSpendingBotPlaysAsAnyOther) {
    // Always wrong, it never earns a diamond or a star: every game over is a replay.
    const nlohmann::ordered_json report = Report("--boards 9 --accuracy 0 --answer-after 1 --ads none --spend");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["wrong"], 9);
    EXPECT_EQ(report["gameOvers"], 3);
    EXPECT_EQ(report["hints"], 0);
    EXPECT_EQ(report["continues"], 0);
    EXPECT_EQ(report["levelIndex"], 0);
}

TEST_F(AutoplayCommandTest, BoardsAnsweredAtOnceLeaveLittleTimeBetweenThem) {
    // Answered 0.3 s into each board, the whole run (menus, level completed screens and the
    // loading of each level included) takes at most a second and a half of game time a board.
    const nlohmann::ordered_json report = Report("--boards 40 --accuracy 1 --answer-after 0.3 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["correct"], 40);
    EXPECT_LE(report["gameSeconds"].get<double>() / 40, 1.5);
}

TEST_F(AutoplayCommandTest, TheNewGameAfterTheLastLevelCostsNoLife) {
    // Past the last level the bot goes back to the menu and plays on: the new game starts with
    // fewer lives than the finished one ended with, and none of them was lost.
    const int boards = BoardsInAllLevels() + 3;
    const nlohmann::ordered_json report =
        Report("--boards " + std::to_string(boards) + " --accuracy 1 --answer-after 0.5 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["correct"], boards);
    EXPECT_EQ(report["levelsCompleted"], LevelsCompletedIn(boards));
    EXPECT_EQ(report["levelIndex"], 0);
    EXPECT_EQ(report["livesLost"], 0);
}

TEST_F(AutoplayCommandTest, WrongAnswersEndAGameEveryThirdBoard) {
    const nlohmann::ordered_json report = Report("--boards 9 --accuracy 0 --answer-after 1 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 9);
    EXPECT_EQ(report["wrong"], 9);
    EXPECT_EQ(report["correct"], 0);
    EXPECT_EQ(report["livesLost"], 9);
    EXPECT_EQ(report["gameOvers"], 3);
    EXPECT_EQ(report["score"], 0);
    EXPECT_EQ(report["levelIndex"], 0);
}

TEST_F(AutoplayCommandTest, WaitingLongerThanTheClockTimesOutEveryBoard) {
    const nlohmann::ordered_json report = Report("--boards 4 --answer-after 20 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 4);
    EXPECT_EQ(report["timeouts"], 4);
    EXPECT_EQ(report["correct"], 0);
    EXPECT_EQ(report["wrong"], 0);
    EXPECT_EQ(report["livesLost"], 4);
    EXPECT_EQ(report["gameOvers"], 1);
    EXPECT_GT(report["gameSeconds"].get<double>(), EarnedIn(4, 0).seconds);
}

TEST_F(AutoplayCommandTest, ClosesTheSimulatedInterstitialAndPlaysOn) {
    // A phone gets ad unit ids: the first interstitial is due at the 5th finished board.
    const nlohmann::ordered_json report = Report("--boards 7 --answer-after 0.5 --ads simulated --platform android");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 7);
    EXPECT_EQ(report["correct"], 7);
    EXPECT_EQ(report["interstitialsRequested"], 1);
    EXPECT_EQ(report["interstitialsShown"], 1);
}

TEST_F(AutoplayCommandTest, WritesAPictureOfEachBoardAsItStarts) {
    const std::filesystem::path pictures = _folder / "boards";
    const nlohmann::ordered_json report =
        Report("--boards 2 --answer-after 0.5 --ads none --screenshots '" + pictures.string() + "'");
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures / "board_0001.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures / "board_0002.png"));
    EXPECT_GT(std::filesystem::file_size(pictures / "board_0001.png"), 1000u);
}

TEST_F(AutoplayCommandTest, AnEndlessRunEndsAtItsThirdMissAndTheNextBegins) {
    // Every board missed: three lives a run, the record's lives and score untouched.
    const nlohmann::ordered_json report =
        Report("--mode endless --boards 7 --accuracy 0 --answer-after 0.5 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 7);
    EXPECT_EQ(report["wrong"], 7);
    EXPECT_EQ(report["livesLost"], 7);
    EXPECT_EQ(report["gameOvers"], 2);
    EXPECT_EQ(report["levelsCompleted"], 0);
    EXPECT_EQ(report["interstitialsRequested"], 0) << "no level breaks";
    EXPECT_EQ(report["levelIndex"], 0);
}

TEST_F(AutoplayCommandTest, AnEndlessRunScoresItsOwnPointsAndTimesOutLikeALevel) {
    const nlohmann::ordered_json found = Report("--mode endless --boards 12 --answer-after 1 --ads none --seed 5");
    ASSERT_TRUE(found.is_object());
    EXPECT_EQ(found["correct"], 12);
    EXPECT_GT(found["score"].get<int>(), 12) << "the run's points, which the record's score never sees";
    EXPECT_EQ(found["highestScore"], 0);
    const nlohmann::ordered_json late = Report("--mode endless --boards 3 --answer-after 30 --ads none");
    ASSERT_TRUE(late.is_object());
    EXPECT_EQ(late["timeouts"], 3);
    EXPECT_EQ(late["gameOvers"], 1);
}

TEST_F(AutoplayCommandTest, TheDailyChallengeOfAGivenDayIsTwelveBoardsThenAReplay) {
    const nlohmann::ordered_json report =
        Report("--mode daily --date 2027-01-05 --boards 14 --answer-after 0.5 --ads none");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 14);
    EXPECT_EQ(report["correct"], 14);
    EXPECT_EQ(report["livesLost"], 0);
    EXPECT_EQ(report["gameOvers"], 0);
}

TEST_F(AutoplayCommandTest, RelaxedModePlaysTheLevelsWithoutLosingALife) {
    const nlohmann::ordered_json report =
        Report("--mode relaxed --boards 5 --accuracy 0.5 --answer-after 0.5 --ads none --seed 2");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["boards"], 5);
    EXPECT_EQ(report["correct"], 5) << "a wrong tap leaves the board, which is found in the end";
    EXPECT_EQ(report["livesLost"], 0);
    EXPECT_EQ(report["timeouts"], 0);
    EXPECT_EQ(report["score"], 25) << "five points a board";
}

TEST_F(AutoplayCommandTest, RefusesOptionsOutOfRange) {
    for (const char* arguments :
         {"--accuracy 1.5", "--boards 0", "--ads maybe", "--mode sprint", "--mode daily --date 2027-02-30",
          "--mode endless --date 2027-01-05", "--date 2027-01-05"}) {
        const Run run = Autoplay(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.lines.empty() || run.lines.front().empty()) << arguments;
    }
}

} // namespace
