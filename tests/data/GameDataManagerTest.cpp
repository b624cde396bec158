// The player record's operations: setters and their rules, the remove-ads bookkeeping, the
// level-index migration and the development-build reset.

#include "data/GameDataManager.h"

#include "data/GameDataFixture.h"
#include "data/IRemoveAdsParameters.h"
#include "engine/Log.h"
#include "platform/clock/LocalDateTimePrinter.h"

#include <functional>

using namespace std::chrono;
using platform::LocalDateTime;
using testing_support::DecipherWithOpenSsl;
using zelvoria::GameDataDto;
using zelvoria::GameDataManager;

namespace {

using GameDataManagerTest = testing_support::GameDataFixture;

// Checks the rules GameDataManager applies when its record changes: which members move together,
// how many saves a call makes, and how the ad-free period is timed. Most tests call a setter,
// compare the getters, then restart so that the next getter must load from the store. The
// manager's state is static, so every test relies on the fixture to reset it, and time passes only
// when a test moves the manual clock. This class supplies the watch count and the duration in
// place of the defaults that apply when no parameters are registered.
class FixedRemoveAdsParameters final : public zelvoria::IRemoveAdsParameters {
public:
    FixedRemoveAdsParameters(std::int32_t watchCount, float minutes)
        : requiredWatchCount(watchCount), totalGainedDuration(minutes) {}
    [[nodiscard]] std::int32_t GetRemoveAdsFor24HoursRequiredWatchCount() const override { return requiredWatchCount; }
    [[nodiscard]] float GetRemoveAdsFor24HoursTotalGainedDuration() const override { return totalGainedDuration; }

    // Public and not const, so a test can change the values while the object is registered.
    std::int32_t requiredWatchCount;
    // In minutes, and fractions count: 0.5 is 30 seconds.
    float totalGainedDuration;
};

// Reads what is really in the store, past the record the manager holds in memory. It needs an
// envelope: a store without the entry makes value() throw, and the plain form has no key to
// decipher with.
GameDataDto StoredRecord(const platform::MemoryPreferencesStore& store) {
    return GameDataDto::FromJson(DecipherWithOpenSsl(store.GetString("gameData").value()));
}

} // namespace

TEST_F(GameDataManagerTest, EverySetterStoresTheWholeRecordAtOnceAndItSurvivesARestart) {
    struct Case {
        const char* name;
        std::function<void()> set;
        // Run twice for each case, on the record in memory and again after a restart on the one
        // loaded from the store.
        std::function<bool()> isSet;
    };
    const Case cases[] = {
        {"life", [] { GameDataManager::SetLife(3); }, [] { return GameDataManager::GetLife() == 3; }},
        {"diamond", [] { GameDataManager::SetDiamond(75); }, [] { return GameDataManager::GetDiamond() == 75; }},
        {"star", [] { GameDataManager::SetStar(4); }, [] { return GameDataManager::GetStar() == 4; }},
        {"musicMuted", [] { GameDataManager::SetMusicMuted(true); }, [] { return GameDataManager::IsMusicMuted(); }},
        {"soundMuted", [] { GameDataManager::SetSoundMuted(true); }, [] { return GameDataManager::IsSoundMuted(); }},
        {"darkMode", [] { GameDataManager::SetDarkMode(true); }, [] { return GameDataManager::IsDarkMode(); }},
        {"allAdsRemoved", [] { GameDataManager::SetAllAdsRemoved(true); },
         [] { return GameDataManager::IsAllAdsRemoved(); }},
        {"allLevelsUnlocked", [] { GameDataManager::SetAllLevelsUnlocked(true); },
         [] { return GameDataManager::IsAllLevelsUnlocked(); }},
        {"levelSizeHalvedRefactorCompleted", [] { GameDataManager::SetLevelSizeHalvedRefactorCompleted(true); },
         [] { return GameDataManager::IsLevelSizeHalvedRefactorCompleted(); }},
        {"levelIndex", [] { GameDataManager::SetLevelIndex(2); }, [] { return GameDataManager::GetLevelIndex() == 2; }},
        {"lastUnlockedLevelIndex", [] { GameDataManager::SetLastUnlockedLevelIndex(8); },
         [] { return GameDataManager::GetLastUnlockedLevelIndex() == 8; }},
        {"score", [] { GameDataManager::SetScore(120); }, [] { return GameDataManager::GetScore() == 120; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryPreferencesStore store;
        // Each case starts from an empty store, so a value left by the case before cannot make
        // isSet pass.
        GameDataManager::Configure(store, _clock);
        Restart();
        (void)GameDataManager::GetGameData();
        // The load just above stores a new record, which is a write of its own, so counting starts
        // after it.
        const int writes = store.GetWriteCount();
        c.set();
        // Exactly one save for each call, also for SetLevelIndex and SetScore, which may raise a
        // second member along with their own.
        EXPECT_EQ(store.GetWriteCount(), writes + 1);
        EXPECT_TRUE(c.isSet());
        Restart();
        EXPECT_TRUE(c.isSet());
        // Compares the whole record, so a setter that saved its own member and lost another would
        // fail.
        EXPECT_EQ(StoredRecord(store), GameDataManager::GetGameData());
    }
    // The last case's store no longer exists, so the manager goes back to the fixture's before
    // TearDown.
    GameDataManager::Configure(_store, _clock);
}

TEST_F(GameDataManagerTest, FreshInstallHasNoLivesUntilAGameStarts) {
    EXPECT_EQ(GameDataManager::GetLife(), 0);
    // Merely asking for the lives has loaded, and so stored, a new record.
    EXPECT_TRUE(_store.HasKey("gameData"));
    EXPECT_EQ(GameDataManager::GetGameData(), GameDataDto{});
}

TEST_F(GameDataManagerTest, SetLevelIndexRaisesTheLastUnlockedLevelButNeverLowersIt) {
    GameDataManager::SetLastUnlockedLevelIndex(3);
    const struct {
        std::int32_t index;
        std::int32_t lastUnlocked;
    } steps[] = {{5, 5}, {2, 5}, {5, 5}, {6, 6}, {0, 6}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        GameDataManager::SetLevelIndex(step.index);
        EXPECT_EQ(GameDataManager::GetLevelIndex(), step.index);
        EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), step.lastUnlocked);
        // Checked in the store as well, since both members must be written by the same call.
        EXPECT_EQ(StoredRecord(_store).lastUnlockedLevelIndex, step.lastUnlocked);
    }
}

TEST_F(GameDataManagerTest, SetLastUnlockedLevelIndexStoresALowerValueAndTouchesNothingElse) {
    // This raises the last unlocked level to 7 as well, so the next call really lowers it.
    GameDataManager::SetLevelIndex(7);
    GameDataManager::SetLastUnlockedLevelIndex(2);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 2);
    // The direct setter keeps no order between the two: the last unlocked level may end up below
    // the current one, here 2 against 7.
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 7);
}

TEST_F(GameDataManagerTest, SetScoreOnlyEverRaisesTheHighestScore) {
    const struct {
        std::int32_t score;
        std::int32_t highest;
    } steps[] = {{120, 120}, {0, 120}, {120, 120}, {119, 120}, {121, 121}, {-5, 121}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.score);
        GameDataManager::SetScore(step.score);
        EXPECT_EQ(GameDataManager::GetScore(), step.score);
        EXPECT_EQ(GameDataManager::GetHighestScore(), step.highest);
    }
    Restart();
    EXPECT_EQ(GameDataManager::GetHighestScore(), 121);
}

TEST_F(GameDataManagerTest, InMemoryCountersNeverSaveAndStartAtZeroEveryRun) {
    (void)GameDataManager::GetGameData();
    // The load above writes the new record, so the count is taken once that is done.
    const int writes = _store.GetWriteCount();
    GameDataManager::SetLevelSubIndex(4);
    GameDataManager::SetCorrectAnswerRemainingForStarReward(9);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 4);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 9);
    // These two counters are not part of the saved record, so setting them must not cause a write.
    EXPECT_EQ(_store.GetWriteCount(), writes);
    // Clears both counters, and nothing in the store can bring them back.
    Restart();
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 0);
    EXPECT_EQ(GameDataManager::GetCorrectAnswerRemainingForStarReward(), 0);
}

// No parameters are registered here, so the defaults hold: 5 videos and 1440 minutes.
TEST_F(GameDataManagerTest, FiveWatchedVideosStartADayWithoutAdsFromTheCurrentMoment) {
    // A fraction of a second on the clock: the end moment keeps it within this run.
    _clock.Advance(milliseconds{250});
    const LocalDateTime start = _clock.Now();
    for (int i = 1; i <= 4; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), i);
        EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
        EXPECT_FALSE(GameDataManager::IsBannerAdsRemoved());
        EXPECT_EQ(GameDataManager::GetGameData().removeAdsFor24HoursStartTime, "");
        // Before a period has started there is no start text, and the end moment is the earliest
        // possible time instead of an empty value.
        EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), LocalDateTime::Earliest());
    }
    GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 5);
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    // The text holds whole seconds, so the 250 milliseconds on the clock are not in it.
    EXPECT_EQ(GameDataManager::GetGameData().removeAdsFor24HoursStartTime, "2026-12-22 19:03:05 +01:00");
    // The end moment in memory is worked out from the clock and not from the text, so it keeps the
    // fraction: 19:03:05.250 a day later.
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime().GetInstant(), start.GetInstant() + minutes{1440});
    EXPECT_EQ(StoredRecord(_store).removeAdsFor24HoursStartTime, "2026-12-22 19:03:05 +01:00");
    EXPECT_TRUE(StoredRecord(_store).allAdsRemovedFor24Hours);

    // After a restart the end moment is rebuilt from the text, to the whole second.
    Restart();
    EXPECT_TRUE(GameDataManager::IsRewardedAdsRemoved());
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime().GetInstant(),
              floor<seconds>(start.GetInstant()) + minutes{1440});
    // Reaching the threshold does not set the counter back; that is left to
    // ResetRemoveAdsFor24Hours.
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 5);
}

TEST_F(GameDataManagerTest, ThePeriodOutlivesItsEndUntilTheResetAndTheResetKeepsTheStartText) {
    for (int i = 0; i < 5; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    const LocalDateTime end = GameDataManager::GetRemoveAdsFor24HoursEndTime();
    // One hour past the end of the 24-hour period.
    _clock.Advance(hours{25});
    // The queries answer from the flag and do not compare the clock with the end moment. Whoever
    // uses them must notice that the period is over and call the reset.
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_TRUE(GameDataManager::IsBannerAdsRemoved());
    EXPECT_TRUE(GameDataManager::IsInterstitialAdsRemoved());
    EXPECT_TRUE(GameDataManager::IsRewardedAdsRemoved());

    GameDataManager::ResetRemoveAdsFor24Hours();
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 0);
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_FALSE(GameDataManager::IsBannerAdsRemoved());
    // The reset clears the counter and the flag but leaves the start text, so the end moment can
    // still be asked for afterwards.
    EXPECT_EQ(GameDataManager::GetGameData().removeAdsFor24HoursStartTime, "2026-12-22 19:03:05 +01:00");
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), end);
    EXPECT_FALSE(StoredRecord(_store).allAdsRemovedFor24Hours);
}

// The period starts whenever the counter is at or above the threshold after an increment, not just
// when it first gets there.
TEST_F(GameDataManagerTest, AnIncrementBeyondTheThresholdStartsThePeriodAgainFromNow) {
    for (int i = 0; i < 5; ++i) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    _clock.Advance(hours{3});
    GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 6);
    // 19:03:05 plus three hours; the new period replaces the old one and is not added to its
    // remaining time.
    EXPECT_EQ(GameDataManager::GetGameData().removeAdsFor24HoursStartTime, "2026-12-22 22:03:05 +01:00");
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), _clock.Now() + minutes{1440});
}

TEST_F(GameDataManagerTest, RegisteredParametersAreReadAtTheMomentOfUse) {
    FixedRemoveAdsParameters parameters(2, 2.0f);
    // The manager is given a pointer, so the changes made to the object further down reach it
    // without registering again.
    GameDataManager::SetRemoveAdsParameters(&parameters);
    GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    EXPECT_FALSE(GameDataManager::IsAllAdsRemovedFor24Hours());
    GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), _clock.Now() + minutes{2});

    // Changed after the period began. The restart drops the end moment held in memory, and the
    // next query rebuilds it as the stored start plus the duration now in force: half a minute,
    // not the two of before.
    parameters.totalGainedDuration = 0.5f;
    Restart();
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), 2);
    EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), _clock.Now() + seconds{30});
}

// The texts are an empty one, one in another format, and one that lacks only the offset from UTC.
// Each counts as having no start, so the end is the earliest time, which lies before any current
// time it is compared with.
TEST_F(GameDataManagerTest, APeriodWithoutAUsableStartTextLooksAlreadyOver) {
    for (const char* startTime : {"", "22/12/2026 7:03 PM", "2026-12-22 19:03:05"}) {
        SCOPED_TRACE(startTime);
        GameDataDto record;
        record.allAdsRemovedFor24Hours = true;
        record.removeAdsFor24HoursWatchCounter = 5;
        record.removeAdsFor24HoursStartTime = startTime;
        // Stored in the plain form, which the manager also loads, so that no envelope has to be
        // built.
        _store.SetString("gameData", record.ToJson());
        Restart();
        engine::LogCapture capture;
        // The flag is kept although the start cannot be read; only the end moment shows that the
        // period is over.
        EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
        EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime(), LocalDateTime::Earliest());
        // A start text that cannot be read is not reported as an error.
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(GameDataManagerTest, ThePeriodKeepsItsSecondAcrossTheRepeatedAutumnHour) {
    // Europe/Berlin, 2026-10-25: 02:30 happens at 00:30 UTC (+02:00) and again at 01:30 UTC (+01:00).
    const struct {
        LocalDateTime start;
        const char* text;
    } cases[] = {
        {LocalDateTime(platform::Instant{sys_days{year{2026} / 10 / 25} + minutes{30}}, hours{2}),
         "2026-10-25 02:30:00 +02:00"},
        {LocalDateTime(platform::Instant{sys_days{year{2026} / 10 / 25} + minutes{90}}, hours{1}),
         "2026-10-25 02:30:00 +01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Sets the counter back to 0, so that in the second case too the fifth increment is the
        // one that reaches the threshold.
        GameDataManager::ResetRemoveAdsFor24Hours();
        _clock.Set(c.start);
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
        EXPECT_EQ(GameDataManager::GetGameData().removeAdsFor24HoursStartTime, c.text);
        Restart();
        // Compared as instants: 1440 minutes of elapsed time, whatever the wall clock shows at the
        // end.
        EXPECT_EQ(GameDataManager::GetRemoveAdsFor24HoursEndTime().GetInstant(), c.start.GetInstant() + minutes{1440});
    }
}

TEST_F(GameDataManagerTest, AllAdsRemovedOverridesThePeriodInEveryQuery) {
    const struct {
        bool allAdsRemoved;
        bool allAdsRemovedFor24Hours;
        bool removed;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allAdsRemoved << c.allAdsRemovedFor24Hours);
        GameDataDto record;
        record.allAdsRemoved = c.allAdsRemoved;
        record.allAdsRemovedFor24Hours = c.allAdsRemovedFor24Hours;
        GameDataManager::SetGameData(record);
        EXPECT_EQ(GameDataManager::IsBannerAdsRemoved(), c.removed);
        EXPECT_EQ(GameDataManager::IsInterstitialAdsRemoved(), c.removed);
        EXPECT_EQ(GameDataManager::IsRewardedAdsRemoved(), c.removed);
        // This query reports its own flag alone: with only allAdsRemoved set it stays false
        // although no ads are shown.
        EXPECT_EQ(GameDataManager::IsAllAdsRemovedFor24Hours(), c.allAdsRemovedFor24Hours);
    }
}

TEST_F(GameDataManagerTest, LevelIndexMigrationDoublesOldIndicesOnceWithinTheLevelCount) {
    const struct {
        std::int32_t lastUnlocked;
        std::int32_t level;
        std::int32_t migratedLastUnlocked;
        std::int32_t migratedLevel;
    } cases[] = {{3, 2, 6, 4}, {7, 7, 9, 9}, {5, 0, 9, 0}, {0, 0, 0, 0}, {0, 3, 0, 3}, {4, 9, 9, 9}, {1, 1, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.lastUnlocked << "," << c.level << ")");
        GameDataDto record;
        record.lastUnlockedLevelIndex = c.lastUnlocked;
        record.levelIndex = c.level;
        _store.SetString("gameData", record.ToJson());
        Restart();

        GameDataManager::RunLevelSizeHalvedRefactor(10);
        EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), c.migratedLastUnlocked);
        EXPECT_EQ(GameDataManager::GetLevelIndex(), c.migratedLevel);
        // Also set for records whose indices did not change, so that they are not looked at again.
        EXPECT_TRUE(GameDataManager::IsLevelSizeHalvedRefactorCompleted());

        // Done is done: the next start leaves the indices alone.
        Restart();
        // A second doubling would turn the 6 and 4 of the first case into 9 and 8, so the flag
        // must have been saved with the record.
        GameDataManager::RunLevelSizeHalvedRefactor(10);
        EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), c.migratedLastUnlocked);
        EXPECT_EQ(GameDataManager::GetLevelIndex(), c.migratedLevel);
    }
}

// With no levels there is no highest index to hold the result to, so the indices stay as they are,
// one line is logged, and the flag stays unset, which leaves the migration open for a later call.
TEST_F(GameDataManagerTest, MigrationWaitsWhenNoLevelsAreConfigured) {
    GameDataDto record;
    record.lastUnlockedLevelIndex = 3;
    _store.SetString("gameData", record.ToJson());
    engine::LogCapture capture;
    GameDataManager::RunLevelSizeHalvedRefactor(0);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 3);
    EXPECT_FALSE(GameDataManager::IsLevelSizeHalvedRefactorCompleted());
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(GameDataManagerTest, DevelopmentResetClearsPurchasesAndProgressButNotTheCurrentGame) {
    GameDataDto record;
    record.levelIndex = 4;
    record.lastUnlockedLevelIndex = 6;
    record.life = 2;
    record.diamond = 90;
    record.star = 3;
    record.score = 400;
    record.highestScore = 500;
    record.allAdsRemoved = true;
    record.allLevelsUnlocked = true;
    record.darkMode = true;
    GameDataManager::SetGameData(record);
    // Counted after SetGameData, so only the writes of the reset itself are measured.
    const int writes = _store.GetWriteCount();

    GameDataManager::ApplyDevelopmentReset();
    // Starts as a copy of the full record, so all that is not cleared below must survive: the
    // current level, lives, score, highest score and dark mode.
    GameDataDto expected = record;
    expected.diamond = 0;
    expected.star = 0;
    expected.allAdsRemoved = false;
    expected.allLevelsUnlocked = false;
    expected.lastUnlockedLevelIndex = 0;
    EXPECT_EQ(GameDataManager::GetGameData(), expected);
    // One write for each of the five cleared members; clearing them in a single save would change
    // this number.
    EXPECT_EQ(_store.GetWriteCount(), writes + 5);
    Restart();
    EXPECT_EQ(GameDataManager::GetGameData(), expected);
}

TEST_F(GameDataManagerTest, AFiftyMegabyteMemberIsClearedAtLoadKeptAsideOnceAndNeverWrittenAgain) {
    GameDataDto stored;
    stored.diamond = 31;
    stored.life = 2;
    // 50 shifted left by 20 bits is 50 * 1,048,576 = 52,428,800 characters, the length looked for
    // in the log below.
    stored.removeAdsFor24HoursStartTime = std::string(50u << 20, '9');
    _store.SetString("gameData", stored.ToJson());
    engine::LogCapture capture;

    // This first getter loads the record and clears the overlong member, while the other members
    // keep their values.
    EXPECT_EQ(GameDataManager::GetDiamond(), 31);
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    ASSERT_EQ(_store.GetKeptCopies().size(), 1u);
    // Only the sizes are compared, so a failure prints two numbers and not fifty megabytes of
    // text.
    EXPECT_EQ(_store.GetKeptCopies()[0].text.size(), stored.ToJson().size()) << "the entry kept as it was";
    // Counts the lines that name the length instead of all lines, since the load may log other
    // things too.
    int told = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        told += line.text.find("52428800 bytes long") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
    // The mended record is what is stored now: small, and read again without another mending.
    EXPECT_LT(StoredText().size(), 1024u);
    // Saves again and restarts, to show that the long text does not come back by way of a later
    // save.
    GameDataManager::SetDiamond(32);
    Restart();
    EXPECT_EQ(GameDataManager::GetDiamond(), 32);
    EXPECT_TRUE(GameDataManager::GetGameData().removeAdsFor24HoursStartTime.empty());
    // Still the one copy from the first load: the mended record was accepted as it is.
    EXPECT_EQ(_store.GetKeptCopies().size(), 1u);
}
