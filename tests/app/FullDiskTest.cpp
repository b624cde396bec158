// The game on a small disk, and on one that fills up: the player's progress keeps being saved while
// the disk has room for the record, the game never takes the room itself, and a save that fails
// for space is told once and made good as soon as space comes back.
//
// The disk is a tmpfs of 300 kB of the test's own. Mounting one needs root (CI runs as root); the
// tests say so and are skipped elsewhere.

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ZelvoriaProcess.h"

namespace {

namespace fs = std::filesystem;
using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;

// The figures of the report that the stored record holds too.
const std::vector<std::string> kStoredFigures = {"score",      "highestScore",          "diamond", "star", "life",
                                                 "levelIndex", "lastUnlockedLevelIndex"};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::string LastLine(const std::string& output) {
    std::string trimmed = output;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

// The report line of an autoplay run: its only line on standard output, the one that is JSON.
nlohmann::json ReportOf(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"boards\":")) {
            return nlohmann::json::parse(line);
        }
    }
    return nlohmann::json::object();
}

class FullDisk : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    void SetUp() override {
        ZelvoriaProcessTest::SetUp();
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a 300 kB tmpfs needs root (CI runs these as root)";
        }
        fs::create_directories(Disk());
        if (::mount("zelvoria-test", Disk().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=300k,mode=0700") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        _mounted = true;
    }

    void TearDown() override {
        if (_mounted) {
            ::umount2(Disk().c_str(), MNT_DETACH);
        }
    }

    [[nodiscard]] fs::path Disk() const { return _folder / "disk"; }
    [[nodiscard]] fs::path DataOnDisk() const { return Disk() / "zelvoria"; }

    // Takes every byte the disk has left.
    void FillTheDisk() const {
        std::ofstream filler(Disk() / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        ASSERT_LT(fs::space(Disk()).available, 4096U);
    }

    void FreeTheDisk() const { fs::remove(Disk() / "filler"); }

    // The record `save show` prints of the folder on the disk; none while it has none.
    [[nodiscard]] std::optional<nlohmann::json> ShownRecord() const {
        const Finished show = Run({"save", "show", "--data-dir", DataOnDisk().string()});
        if (DescribeStatus(show.status) != "exit status 0") {
            return std::nullopt;
        }
        nlohmann::json record = nlohmann::json::parse(show.output, nullptr, false);
        return record.is_object() ? std::optional(record) : std::nullopt;
    }

    // Waits until the stored record answers `ready` (the game saves from a thread of its own).
    [[nodiscard]] std::optional<nlohmann::json>
    WaitForRecord(const std::function<bool(const nlohmann::json&)>& ready) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::optional<nlohmann::json> record = ShownRecord(); record && ready(*record)) {
                return record;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    // A bot that plays until it is stopped.
    [[nodiscard]] std::unique_ptr<ChildProcess> StartBot() const {
        return std::make_unique<ChildProcess>(
            Command({"autoplay", "--boards", "1000000", "--accuracy", "0.9", "--answer-after", "0.3", "--ads", "none",
                     "--seed", "7", "--data-dir", DataOnDisk().string()}));
    }

    static void ExpectTheRecordHoldsTheReport(const nlohmann::json& record, const nlohmann::json& report) {
        for (const std::string& figure : kStoredFigures) {
            EXPECT_EQ(record.value(figure, -1), report.value(figure, -2)) << figure;
        }
    }

    bool _mounted = false;
};

TEST_F(FullDisk, AThreeHundredKilobyteDiskPlaysAThousandBoardsAndTheRecordIsTheReport) {
    const Finished run = Run({"autoplay", "--boards", "1000", "--accuracy", "0.9", "--answer-after", "0.3", "--ads",
                              "none", "--seed", "3", "--data-dir", DataOnDisk().string()},
                             Seconds(600));
    ASSERT_EQ(DescribeStatus(run.status), "exit status 0") << run.output;
    EXPECT_EQ(Count(run.output, "cannot be saved"), 0U) << run.output;
    const nlohmann::json report = ReportOf(run.output);
    ASSERT_EQ(report.value("boards", 0), 1000) << run.output;
    // Enough levels played that the record was saved a few thousand times.
    ASSERT_GT(report.value("lastUnlockedLevelIndex", 0), 20) << run.output;
    const std::optional<nlohmann::json> record = ShownRecord();
    ASSERT_TRUE(record.has_value());
    ExpectTheRecordHoldsTheReport(*record, report);
}

TEST_F(FullDisk, AGameSavingOnADiskThatFillsUpKeepsSavingAndNeverGrowsItsLog) {
    const std::unique_ptr<ChildProcess> bot = StartBot();
    // Every board changes the record (score, diamonds, lives): two changes seen are two saves.
    const auto twoSavesAfter = [&](const nlohmann::json& seen) {
        std::optional<nlohmann::json> next =
            WaitForRecord([&](const nlohmann::json& record) { return record != seen; });
        if (next) {
            next = WaitForRecord([&](const nlohmann::json& record) { return record != *next; });
        }
        return next.has_value();
    };
    // Ten levels in, the record has been saved a few hundred times, and the log is still a few
    // pages: it is written over, not added to.
    const std::optional<nlohmann::json> started =
        WaitForRecord([](const nlohmann::json& record) { return record.value("lastUnlockedLevelIndex", 0) >= 10; });
    ASSERT_TRUE(started.has_value()) << bot->Output();
    EXPECT_LE(fs::file_size(DataOnDisk() / "preferences.sqlite3-wal"), 32U * 1024U);

    FillTheDisk();
    const std::optional<nlohmann::json> filled = ShownRecord();
    ASSERT_TRUE(filled.has_value());
    EXPECT_TRUE(twoSavesAfter(*filled)) << "saves stopped when the disk filled up\n" << bot->Output();

    bot->Signal(SIGTERM);
    ASSERT_EQ(DescribeStatus(bot->WaitForExit(Seconds(60))), "exit status 0") << bot->Output();
    EXPECT_EQ(Count(bot->Output(), "cannot be saved"), 0U) << bot->Output();
    const std::optional<nlohmann::json> record = ShownRecord();
    ASSERT_TRUE(record.has_value());
    ExpectTheRecordHoldsTheReport(*record, ReportOf(bot->Output()));
}

TEST_F(FullDisk, SpaceFreedAfterAFullDiskLetsTheNextSaveSucceed) {
    fs::create_directories(DataOnDisk());
    FillTheDisk();
    const std::unique_ptr<ChildProcess> bot = StartBot();
    ASSERT_TRUE(bot->WaitForOutput("E|Progress cannot be saved: ", Seconds(120))) << bot->Output();
    EXPECT_NE(bot->Output().find("database or disk is full"), std::string::npos) << bot->Output();
    EXPECT_FALSE(ShownRecord().has_value()) << "nothing could be stored";

    FreeTheDisk();
    const std::optional<nlohmann::json> saved =
        WaitForRecord([](const nlohmann::json& record) { return record.value("score", 0) > 0; });
    ASSERT_TRUE(saved.has_value()) << bot->Output();

    bot->Signal(SIGTERM);
    ASSERT_EQ(DescribeStatus(bot->WaitForExit(Seconds(60))), "exit status 0") << bot->Output();
    EXPECT_EQ(Count(bot->Output(), "cannot be saved"), 1U) << "told once\n" << bot->Output();
    const std::optional<nlohmann::json> record = ShownRecord();
    ASSERT_TRUE(record.has_value());
    ExpectTheRecordHoldsTheReport(*record, ReportOf(bot->Output()));
}

TEST_F(FullDisk, ARunWhoseLastSaveFailedSaysSoOnItsLastLineAndTheBotExits1) {
    fs::create_directories(DataOnDisk());
    FillTheDisk();
    const Finished bot = Run({"autoplay", "--boards", "40", "--accuracy", "1", "--answer-after", "0.3", "--ads", "none",
                              "--data-dir", DataOnDisk().string()});
    EXPECT_EQ(DescribeStatus(bot.status), "exit status 1") << bot.output;
    EXPECT_EQ(ReportOf(bot.output).value("boards", 0), 40) << "the bot still tells what it played\n" << bot.output;
    EXPECT_EQ(Count(bot.output, "E|Progress cannot be saved: "), 1U) << bot.output;
    EXPECT_TRUE(LastLine(bot.output).starts_with("E|The game ended with its last save failed (")) << bot.output;
    EXPECT_NE(LastLine(bot.output).find("database or disk is full"), std::string::npos) << bot.output;

    // A game in a window or headless says so the same way; its exit status is the player's.
    const Finished headless = Run({"--headless", "--frames", "30", "--data-dir", DataOnDisk().string()});
    EXPECT_EQ(DescribeStatus(headless.status), "exit status 0") << headless.output;
    EXPECT_TRUE(LastLine(headless.output).starts_with("E|The game ended with its last save failed ("))
        << headless.output;
}

} // namespace
