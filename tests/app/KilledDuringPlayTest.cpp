// The built game killed with SIGKILL again and again while the bot plays on the player's record:
// every record left opens, none goes back, and nothing is ever kept aside as unreadable. Several
// players' folders are played and killed side by side, so hundreds of kills take a minute or two.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellCommand.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 4;
constexpr int kKillsPerFolder = 50;

std::string Game() { return std::string(ZELVORIA_BINARY_DIR) + "/zelvoria"; }

// `zelvoria save show` on the folder: the record it prints, or why there is none.
struct Shown {
    int status = -1;
    nlohmann::json record;
    std::string out;
};

Shown SaveShow(const fs::path& data) {
    const zelvoria::testing::ShellRun run =
        zelvoria::testing::RunShell(Game() + " save show --data-dir '" + data.string() + "' 2>/dev/null");
    return {run.status, nlohmann::json::parse(run.out, nullptr, false), run.out};
}

// The bot playing on the folder without end, quiet. Spawned rather than forked: the folders are
// played from threads of their own.
pid_t StartPlaying(const fs::path& data, int seed) {
    const std::string game = Game();
    const std::string folder = data.string();
    const std::string seedText = std::to_string(seed);
    std::vector<std::string> arguments{game,     "autoplay",       "--boards",   "1000000", "--accuracy",
                                       "1",      "--answer-after", "0.3",        "--ads",   "none",
                                       "--seed", seedText,         "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int error = posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

bool HasPlayedBeyond(const fs::path& data, int diamonds) {
    const Shown shown = SaveShow(data);
    return shown.status == 0 && shown.record.is_object() && shown.record.value("diamond", 0) > diamonds;
}

// The newest write to the folder's store, so the record is read again only once something was written.
fs::file_time_type LastWrite(const fs::path& data) {
    fs::file_time_type newest = fs::file_time_type::min(); // the clock's zero lies ahead of today
    for (const char* name : {"preferences.sqlite3", "preferences.sqlite3-wal"}) {
        std::error_code missing;
        const fs::file_time_type written = fs::last_write_time(data / name, missing);
        if (!missing && written > newest) {
            newest = written;
        }
    }
    return newest;
}

struct FolderResult {
    std::string failure; // empty when every kill left a record that opens and none went back
    int kills = 0;
    int progressed = 0; // kills after which the record held more than before
    std::vector<std::string> keptAside;
};

// One player's folder: the game started, killed somewhere in its play, the record read back, again
// and again.
FolderResult PlayAndKill(const fs::path& data, int folder) {
    FolderResult result;
    std::mt19937 random(2026 + static_cast<unsigned>(folder));
    int diamonds = 0;
    int highestScore = 0;
    for (int kill = 0; kill < kKillsPerFolder; ++kill) {
        const std::string where = "folder " + std::to_string(folder) + ", kill " + std::to_string(kill) + ": ";
        const pid_t child = StartPlaying(data, folder * kKillsPerFolder + kill);
        if (child <= 0) {
            result.failure = where + "the game did not start";
            return result;
        }
        // Once this run has stored a board it played (seen by a reader alongside, as `save show`
        // may be), the kill falls anywhere in the next moments of play.
        fs::file_time_type seen = fs::file_time_type::min();
        for (int wait = 0; wait < 1500; ++wait) {
            const fs::file_time_type written = LastWrite(data);
            if (written != seen) {
                seen = written;
                if (HasPlayedBeyond(data, diamonds)) {
                    break;
                }
            }
            ::usleep(20000);
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 400000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++result.kills;
        if (!WIFSIGNALED(status)) {
            result.failure = where + "the game ended on its own with " + std::to_string(status);
            return result;
        }

        const Shown shown = SaveShow(data);
        if (shown.status != 0 || !shown.record.is_object()) {
            result.failure = where + "the record left by the kill does not open (status " +
                             std::to_string(shown.status) + "): " + shown.out;
            return result;
        }
        const int nowDiamonds = shown.record.value("diamond", -1);
        const int nowHighest = shown.record.value("highestScore", -1);
        if (nowDiamonds < diamonds || nowHighest < highestScore) {
            result.failure = where + "the record went back from diamond " + std::to_string(diamonds) +
                             ", highestScore " + std::to_string(highestScore) + " to " + shown.out;
            return result;
        }
        result.progressed += nowDiamonds > diamonds ? 1 : 0;
        diamonds = nowDiamonds;
        highestScore = nowHighest;
    }
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().find("unreadable") != std::string::npos) {
            result.keptAside.push_back(entry.path().string());
        }
    }
    return result;
}

TEST(KilledDuringPlay, EveryRecordLeftOpensAndNoneGoesBack) {
    const fs::path root = fs::temp_directory_path() / ("zelvoria-killed-" + std::to_string(std::random_device{}()));
    std::vector<FolderResult> results(kFolders);
    std::vector<std::thread> players;
    for (int folder = 0; folder < kFolders; ++folder) {
        players.emplace_back([&, folder] {
            results[static_cast<std::size_t>(folder)] = PlayAndKill(root / std::to_string(folder), folder);
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    for (int folder = 0; folder < kFolders; ++folder) {
        SCOPED_TRACE("folder " + std::to_string(folder));
        const FolderResult& result = results[static_cast<std::size_t>(folder)];
        EXPECT_EQ(result.failure, "");
        for (const std::string& file : result.keptAside) {
            ADD_FAILURE() << "kept aside as unreadable: " << file;
        }
        EXPECT_EQ(result.progressed, kKillsPerFolder)
            << "every run was killed while playing and kept what it had stored";
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace
