// The built game killed with SIGKILL again and again while the bot plays on the player's record:
// every record left opens, none goes back, and nothing is ever kept aside as unreadable.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;

std::string Game() { return std::string(ZELVORIA_BINARY_DIR) + "/zelvoria"; }

// `zelvoria save show` on the folder: its exit status and standard output.
std::pair<int, std::string> SaveShow(const fs::path& data) {
    const std::string command = Game() + " save show --data-dir '" + data.string() + "' 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, out};
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    const int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

pid_t StartPlaying(const fs::path& data, int seed) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string game = Game();
        const std::string folder = data.string();
        const std::string seedText = std::to_string(seed);
        ::execl(game.c_str(), game.c_str(), "autoplay", "--boards", "1000000", "--accuracy", "1", "--answer-after",
                "0.3", "--ads", "none", "--seed", seedText.c_str(), "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

bool HasPlayedBeyond(const fs::path& data, int diamonds) {
    const auto [code, out] = SaveShow(data);
    const nlohmann::json record = nlohmann::json::parse(out, nullptr, false);
    return code == 0 && record.is_object() && record.value("diamond", 0) > diamonds;
}

TEST(KilledDuringPlay, EveryRecordLeftOpensAndNoneGoesBack) {
    const fs::path data = fs::temp_directory_path() / ("zelvoria-killed-" + std::to_string(std::random_device{}()));
    std::mt19937 random(2026);
    int diamonds = 0;
    int highestScore = 0;
    int progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = StartPlaying(data, kill);
        ASSERT_GT(child, 0);
        // Once this run has stored a board it played (seen by a reader alongside, as `save show`
        // may be), the kill falls anywhere in the next moments of play.
        for (int wait = 0; wait < 1500 && !HasPlayedBeyond(data, diamonds); ++wait) {
            ::usleep(20000);
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 400000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own with " << status;

        const auto [code, out] = SaveShow(data);
        ASSERT_EQ(code, 0) << "the record left by the kill does not open: " << out;
        const nlohmann::json record = nlohmann::json::parse(out, nullptr, false);
        ASSERT_TRUE(record.is_object()) << out;
        ASSERT_GE(record.value("diamond", -1), diamonds) << "the record went back";
        ASSERT_GE(record.value("highestScore", -1), highestScore) << "the record went back";
        progressed += record.value("diamond", 0) > diamonds ? 1 : 0;
        diamonds = record.value("diamond", 0);
        highestScore = record.value("highestScore", 0);
    }
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(progressed, kKills) << "every run was killed while playing and kept what it had stored";
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

} // namespace
