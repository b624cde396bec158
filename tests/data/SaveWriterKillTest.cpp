// A game killed with SIGKILL while it plays and saves: every record left on disk opens, none is
// older than one the game had already waited for, and none goes back from one run to the next.

#include "data/GameDataManager.h"

#include "platform/clock/ManualClock.h"
#include "platform/prefs/BackgroundSaveWriter.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "support/TempFolder.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using platform::SqlitePreferencesStore;
using zelvoria::GameDataDto;
using zelvoria::GameDataManager;

namespace {

constexpr int kKills = 300;

// The child: plays frames as fast as it can, a few changes each, through the real writer; every
// tenth frame it flushes, as a pause does, and then reports the diamonds it knows to be on disk.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int report) {
    try {
        SqlitePreferencesStore reader(file);
        platform::BackgroundSaveWriter writer([file] { return std::make_unique<SqlitePreferencesStore>(file); });
        platform::ManualClock clock;
        GameDataManager::ResetInMemoryState();
        GameDataManager::Configure(reader, writer, clock);
        const std::int32_t start = GameDataManager::GetDiamond();
        for (std::int32_t frame = 1; frame < 1000000; ++frame) {
            GameDataManager::SetDiamond(start + frame);
            GameDataManager::SetScore(frame);
            GameDataManager::SetStar(frame % 7);
            GameDataManager::CommitPendingSave();
            if (frame % 10 == 0) {
                GameDataManager::Flush();
                const std::int32_t durable = start + frame;
                (void)::write(report, &durable, sizeof durable);
            }
        }
    } catch (...) {
    }
    ::_exit(0);
}

} // namespace

TEST(SaveWriterKill, AGameKilledWhileSavingLeavesARecordThatOpensAndNeverGoesBack) {
    testing_support::TempFolder temp;
    const std::filesystem::path file = temp.Path() / "zelvoria" / "preferences.sqlite3";
    std::mt19937 random(12345);
    std::int32_t previous = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            PlayUntilKilled(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Playing for sure (the first flush reported), then a moment that falls anywhere in a save.
        std::int32_t durable = 0;
        ASSERT_EQ(::read(pipeFds[0], &durable, sizeof durable), static_cast<ssize_t>(sizeof durable));
        ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        std::int32_t reported = 0;
        while (::read(pipeFds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
            durable = reported;
        }
        ::close(pipeFds[0]);

        std::optional<GameDataDto> record;
        ASSERT_NO_THROW(record = GameDataManager::PeekGameData(
                            SqlitePreferencesStore(file, SqlitePreferencesStore::Access::ReadOnly)))
            << "the record left by the kill does not open";
        ASSERT_TRUE(record.has_value());
        ASSERT_GE(record->diamond, durable) << "a record the game had waited for was lost";
        ASSERT_GE(record->diamond, previous) << "the record went back";
        previous = record->diamond;
    }
    EXPECT_GT(previous, kKills * 10) << "every run made progress";
}
