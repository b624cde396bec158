#pragma once
// The built game binary run as a user runs it, in a home of the test's own: HOME, the XDG folders
// and the temporary folder all point into one folder the test removes, so nothing a run writes
// (or would write by mistake) reaches the real player's files.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace zelvoria::testing {

class ZelvoriaProcessTest : public ::testing::Test {
protected:
    using Seconds = std::chrono::seconds;

    struct Finished {
        std::optional<int> status; // as waitpid gives it; none while still running
        std::string output;        // standard output and error, merged
    };

    void SetUp() override {
        std::filesystem::create_directories(Temporary());
        std::filesystem::create_directories(WorkingFolder());
    }

    // The binary under test: ZELVORIA_BINARY when set (a build elsewhere), else this build's.
    [[nodiscard]] static std::string Binary() {
        const char* binary = std::getenv("ZELVORIA_BINARY");
        return binary != nullptr ? binary : std::string(ZELVORIA_BINARY_DIR) + "/zelvoria";
    }

    [[nodiscard]] std::filesystem::path Data() const { return _folder / "data"; }
    // Where a run without --data-dir would keep the record.
    [[nodiscard]] std::filesystem::path DefaultData() const { return _folder / "xdg-data" / "zelvoria"; }
    [[nodiscard]] std::filesystem::path Temporary() const { return _folder / "tmp"; }
    // Where the runs start, so a relative path lands in the test's folder.
    [[nodiscard]] std::filesystem::path WorkingFolder() const { return _folder / "work"; }

    // No display, no sound card: the machine of a CI run or a bare server.
    [[nodiscard]] ChildProcess::Options Command(const std::vector<std::string>& arguments) const {
        ChildProcess::Options options;
        options.arguments.push_back(Binary());
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment = {
            {"HOME", (_folder / "home").string()},
            {"XDG_DATA_HOME", (_folder / "xdg-data").string()},
            {"XDG_CACHE_HOME", (_folder / "xdg-cache").string()},
            {"TMPDIR", Temporary().string()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ALSOFT_DRIVERS", "null"},
        };
        options.workingFolder = WorkingFolder().string();
        return options;
    }

    // Runs to the end; a run still going after `timeout` is killed and has no status.
    [[nodiscard]] Finished Run(const std::vector<std::string>& arguments, Seconds timeout = Seconds(120)) const {
        ChildProcess child(Command(arguments));
        Finished finished;
        finished.status = child.WaitForExit(timeout);
        finished.output = child.Output();
        return finished;
    }

    // A player who has played a while: a few levels done, score and diamonds earned.
    void MakeProgress() const {
        const Finished run = Run({"autoplay", "--data-dir", Data().string(), "--boards", "8", "--accuracy", "1",
                                  "--answer-after", "0.5", "--ads", "none"});
        ASSERT_EQ(DescribeStatus(run.status), "exit status 0") << run.output;
        ASSERT_GT(StoredRecord().value("score", 0), 0) << run.output;
    }

    // The stored entry exactly as on disk.
    [[nodiscard]] std::optional<std::string> StoredEntry() const {
        const platform::SqlitePreferencesStore store(Data() / "preferences.sqlite3",
                                                     platform::SqlitePreferencesStore::Access::ReadOnly);
        return store.GetString("gameData");
    }

    // The stored record as `save show` prints it; an empty object when it prints none.
    [[nodiscard]] nlohmann::json StoredRecord() const {
        const Finished show = Run({"save", "show", "--data-dir", Data().string()});
        EXPECT_EQ(DescribeStatus(show.status), "exit status 0") << show.output;
        return nlohmann::json::parse(show.output, nullptr, false).is_object() ? nlohmann::json::parse(show.output)
                                                                              : nlohmann::json::object();
    }

    // The line a run writes once it is playing, past every step of its start.
    [[nodiscard]] std::string ReadyLine() const { return "I|Playing on the record in " + Data().string() + "\n"; }

    testing_support::TempFolder _temp;
    const std::filesystem::path _folder = _temp.Path();
};

} // namespace zelvoria::testing
