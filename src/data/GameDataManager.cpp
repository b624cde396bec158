/*
 * Keeps one cached copy of the player record and carries its changes to the preferences store. The
 * first GetGameData loads and mends the record; after that getters read the cache, and setters go
 * through ChangeGameData to SetGameData, which saves at once or leaves the save to
 * CommitPendingSave, depending on which Configure was called. NoticeSaveStatus turns the writer's
 * state into the text GetSaveFailure returns. When the stored text cannot be read or kept aside,
 * _storedEntryProtected holds the reason until the state is reset. Configure must come before the
 * record is used.
 */
#include "data/GameDataManager.h"

#include "data/Counts.h"
#include "data/GameDataUnreadableError.h"
#include "data/HighScoreTable.h"
#include "data/IRemoveAdsParameters.h"
#include "data/PlayModesData.h"
#include "data/PlayerSettings.h"
#include "data/PlayerStatistics.h"
#include "engine/Log.h"
#include "platform/clock/IClock.h"
#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/ISaveWriter.h"
#include "platform/prefs/PreferencesStoreError.h"
#include "rules/LevelProgress.h"
#include "rules/RemoveAdsFor24Hours.h"

#include <stdexcept>
#include <utility>

namespace zelvoria {

// ---- wiring ----------------------------------------------------------------------------------

void GameDataManager::Configure(platform::IPreferencesStore& store, platform::IClock& clock) {
    // Only pointers to the store and the clock are kept, so both must outlive their use here,
    // until Detach or another Configure.
    _store = &store;
    _clock = &clock;
    _immediateWriter.emplace(store);
    // Points into the optional's own storage, so it is valid only until _immediateWriter is reset
    // or filled again; both Configure overloads and Detach set _writer along with it.
    _writer = &*_immediateWriter;
    _writesAtFrameEnd = false;
}

void GameDataManager::Configure(platform::IPreferencesStore& store, platform::ISaveWriter& writer,
                                platform::IClock& clock) {
    _store = &store;
    _clock = &clock;
    _immediateWriter.reset();
    _writer = &writer;
    // With a writer from outside, SetGameData only marks the record as changed. Someone has to
    // call CommitPendingSave or Flush, or the change stays in memory.
    _writesAtFrameEnd = true;
}

// Set this before the first GetGameData: loading a running ad-free period works out its end from
// these parameters, and takes the default duration while there are none. The object is not owned;
// null is allowed and means the defaults.
void GameDataManager::SetRemoveAdsParameters(const IRemoveAdsParameters* parameters) {
    _removeAdsParameters = parameters;
}

// A save still pending is dropped here, not written, because the reset clears the cached record
// and the pending flag. Call Flush first when the last changes must be kept.
void GameDataManager::Detach() {
    ResetInMemoryState();
    _store = nullptr;
    _clock = nullptr;
    _writer = nullptr;
    _immediateWriter.reset();
    _writesAtFrameEnd = false;
    _configuredLevelCount = 0;
}

// Forgets what was loaded, so the next GetGameData reads the store again. The protection of the
// stored entry and the list of causes already logged go too, which gives the next load a fresh
// try. The store, clock, writer and configured level count stay, as they are wiring and not player
// state.
void GameDataManager::ResetInMemoryState() {
    PlayModesData::ResetInMemoryState();
    PlayerStatistics::ResetInMemoryState();
    _gameDataDto.reset();
    levelSubIndex = 0;
    correctAnswerRemainingForStarReward = 0;
    _removeAdsFor24HoursEndTime = platform::LocalDateTime::Earliest();
    _storedEntryProtected.reset();
    _savePending = false;
    _saveFailureTold = false;
    _saveFailureCausesTold.clear();
    _saveFailure.reset();
    PlayerSettings::ResetInMemoryState();
    HighScoreTable::ResetInMemoryState();
}

// Using player data before Configure is a mistake in the program, not a state to recover from,
// hence the logic_error instead of a quiet default. Clock and Writer follow the same rule.
platform::IPreferencesStore& GameDataManager::Store() {
    if (_store == nullptr) {
        throw std::logic_error("player data used before GameDataManager::Configure(store, clock) was called");
    }
    return *_store;
}

platform::IClock& GameDataManager::Clock() {
    if (_clock == nullptr) {
        throw std::logic_error("player data used before GameDataManager::Configure(store, clock) was called");
    }
    return *_clock;
}

platform::ISaveWriter& GameDataManager::Writer() {
    if (_writer == nullptr) {
        throw std::logic_error("player data used before GameDataManager::Configure(store, clock) was called");
    }
    return *_writer;
}

// ---- saving ----------------------------------------------------------------------------------

namespace {

// The cause at the end of a store error ("… : cannot write an entry: database or disk is full"),
// which is what a player can act on; the log line carries the whole text.
std::string ShortReason(const std::string& reason) {
    const std::size_t colon = reason.rfind(": ");
    // The 2 skips the colon and the space. The last separator counts, so "a: b: c" gives "c", and
    // a text without one is returned whole.
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}

} // namespace

void GameDataManager::WriteRecord(const std::string& text) {
    Writer().Write(kGameDataKey, text);
    NoticeSaveStatus();
}

void GameDataManager::NoticeSaveStatus() {
    // The protection outranks the writer's state: a writer that reports no trouble must not clear
    // the message while the stored progress is being left alone.
    if (_storedEntryProtected) {
        _saveFailure = _storedEntryProtected;
        return;
    }
    if (_writer == nullptr) {
        return;
    }
    // _saveFailure follows each reading of the status, while the log is kept sparse.
    // _saveFailureTold is set only when an error line was written, so "saved again" appears only
    // after such a line. A disk that fills up, recovers and fills up again for the same cause logs
    // one error and one recovery, then stays silent, yet GetSaveFailure still reports the second
    // failure.
    const platform::SaveWriterStatus status = _writer->GetStatus();
    if (status.failing) {
        std::string cause = ShortReason(status.reason);
        // Each cause is told once a run: on a disk at the edge of full every other save can get
        // through, and a line at each turn would fill the log (and the disk) for nothing.
        if (!_saveFailureTold && !_saveFailureCausesTold.contains(cause)) {
            engine::Log::Error("Progress cannot be saved: " + status.reason + "; the game goes on and tries again");
            _saveFailureTold = true;
            _saveFailureCausesTold.insert(cause);
        }
        _saveFailure = std::move(cause);
    } else {
        if (_saveFailureTold) {
            engine::Log::Info("Progress is saved again");
        }
        _saveFailureTold = false;
        _saveFailure.reset();
    }
}

// Hands the latest cached record to the save, however many setters ran since the last call. With
// nothing pending it still refreshes the failure text, since the writer's state can have changed
// in the meantime.
void GameDataManager::CommitPendingSave() {
    if (_savePending && _gameDataDto) {
        _savePending = false;
        SaveGameDataToPreferences(*_gameDataDto);
    } else {
        NoticeSaveStatus();
    }
}

// The order matters: a pending record reaches the writer only through the commit, so flushing
// first would leave it behind. The status is read once more at the end because the flush itself
// can fail or succeed.
void GameDataManager::Flush() {
    CommitPendingSave();
    if (_writer != nullptr) {
        _writer->Flush();
    }
    NoticeSaveStatus();
}

std::optional<std::string> GameDataManager::GetSaveFailure() { return _saveFailure; }

// ---- entries beside the record ---------------------------------------------------------------

std::optional<std::string> GameDataManager::ReadSideEntry(std::string_view key) { return Store().GetString(key); }

// Gives none both for a missing entry and for one the store failed to read, with the failure
// logged. A caller that must tell the two apart uses ReadSideEntry, which lets the store's error
// through.
std::optional<std::string> GameDataManager::ReadEntry(std::string_view key) {
    try {
        return ReadSideEntry(key);
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error("The " + std::string(key) + " entry could not be read: " + error.what());
        return std::nullopt;
    }
}

void GameDataManager::WriteEntry(std::string_view key, std::string text) {
    if (_storedEntryProtected) {
        // The store could not be read, or the record not kept aside: nothing is written over it.
        return;
    }
    Writer().Write(key, std::move(text));
    NoticeSaveStatus();
}

// The time stamp from the clock goes with the copy, and the result says where the copy was kept.
// Store errors are passed on to the caller, who must then not overwrite the entry.
std::string GameDataManager::KeepUnreadableEntry(std::string_view key, std::string_view text) {
    return Store().KeepUnreadableCopy(key, text, Clock().Now().ToCompactStamp());
}

platform::LocalDateTime GameDataManager::Now() { return Clock().Now(); }

// ---- the cached record -----------------------------------------------------------------------

const GameDataDto& GameDataManager::GetGameData() {
    // Runs on the first use only. The record is put in the cache before it is mended, so the steps
    // below work on the cached record, and later calls return it directly.
    if (!_gameDataDto) {
        GameDataDto loaded;
        GameDataMendings mendings;
        try {
            loaded = LoadGameDataFromPreferences(&mendings);
        } catch (const GameDataUnreadableError& error) {
            // Whatever was noted before the error describes a record that is not used, so it must
            // not be logged or saved for the new one.
            mendings = {};
            loaded = RecoverFromUnreadableEntry(error.what());
        } catch (const platform::PreferencesStoreError& error) {
            engine::Log::Error(std::string("Player data could not be read: ") + error.what() +
                               "; a new record is used for this run and nothing will be saved");
            // `loaded` is still the new record here, as the assignment never took place. The
            // mendings are emptied for the same reason as above.
            mendings = {};
            _storedEntryProtected = "the stored progress could not be read";
            NoticeSaveStatus();
        }
        _gameDataDto = loaded;
        // ApplyMendings has to come before the SetGameData below: it copies the stored text aside,
        // and after a save that text would already be the mended one.
        ApplyMendings(mendings);
        if (MendLevelIndices(*_gameDataDto) || !mendings.lines.empty()) {
            SetGameData(*_gameDataDto);
        }
        // Only the start of the ad-free period is stored, so its end is worked out again at each
        // load. If the flag is off, or the text is empty or does not parse, the end keeps the
        // value it had, which is Earliest after a reset.
        if (_gameDataDto->allAdsRemovedFor24Hours && !_gameDataDto->removeAdsFor24HoursStartTime.empty()) {
            if (const auto start = Clock().ParseDateTime(_gameDataDto->removeAdsFor24HoursStartTime)) {
                SetRemoveAdsFor24HoursEndTime(*start);
            }
        }
    }
    return *_gameDataDto;
}

void GameDataManager::SetGameData(const GameDataDto& gameDataDto) {
    // Several changes in one frame merge here: each replaces the cached record and the flag is
    // simply set again, so one later commit saves the final state.
    if (_writesAtFrameEnd) {
        _gameDataDto = gameDataDto;
        _savePending = true;
        return;
    }
    // In this mode the cache is replaced only after the save call has returned, so an exception
    // from it leaves the old record in the cache.
    SaveGameDataToPreferences(gameDataDto);
    _gameDataDto = gameDataDto;
}

// Works on a copy, because GetGameData gives out the cache as const and SetGameData is the one way
// to replace it. Fields changed in the same call go into the same save, so values that belong
// together should be set in one change.
template <class Change>
void GameDataManager::ChangeGameData(Change&& change) {
    GameDataDto gameDataDto = GetGameData();
    change(gameDataDto);
    SetGameData(gameDataDto);
}

void GameDataManager::ApplyMendings(const GameDataMendings& mendings) {
    for (const std::string& line : mendings.lines) {
        engine::Log::Warning("Player data mended at load: " + line);
    }
    // A number merely brought into its range needs no copy of the old text. Under protection there
    // is also nothing to keep, since the stored entry is left as it is.
    if (!mendings.memberReset || _storedEntryProtected) {
        return;
    }
    // The stored text still holds what the record dropped: it is kept before it is replaced.
    try {
        const std::optional<std::string> text = Store().GetString(kGameDataKey);
        const std::string keptAt =
            Store().KeepUnreadableCopy(kGameDataKey, text.value_or(std::string()), Clock().Now().ToCompactStamp());
        engine::Log::Warning("Player data: the stored text as it was is kept in " + keptAt);
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error(std::string("Player data: the stored text could not be kept aside (") + error.what() +
                           "); the mended record is used for this run and the stored entry is left untouched");
        // From here on WriteEntry drops what it is given, and NoticeSaveStatus shows this reason
        // in place of the writer's state.
        _storedEntryProtected = "the stored progress could not be kept aside";
        NoticeSaveStatus();
    }
}

// Brings indices beyond the last level back to it: with 50 levels the last index is 49, so 60
// becomes 49 and 49 stays. A count below 1 means the levels are not known yet, and cutting against
// it would destroy the player's progress. Returns whether something changed, so the caller knows
// to save.
bool GameDataManager::MendLevelIndices(GameDataDto& data) {
    if (_configuredLevelCount < 1) {
        return false;
    }
    const std::int32_t last = _configuredLevelCount - 1;
    bool mended = false;
    auto mend = [&](const char* name, std::int32_t& index) {
        if (index > last) {
            engine::Log::Warning("Player data mended at load: " + std::string(name) + " " + std::to_string(index) +
                                 " is beyond the " + std::to_string(_configuredLevelCount) +
                                 " configured levels; it is " + std::to_string(last) + " now");
            index = last;
            mended = true;
        }
    };
    mend("levelIndex", data.levelIndex);
    mend("lastUnlockedLevelIndex", data.lastUnlockedLevelIndex);
    return mended;
}

void GameDataManager::SetConfiguredLevelCount(std::int32_t configuredLevelCount) {
    _configuredLevelCount = configuredLevelCount;
    // The count may arrive before or after the record is loaded. A loaded record is mended now;
    // otherwise GetGameData does it with the count stored above. The copy lets SetGameData receive
    // the mended record like any other change.
    if (_gameDataDto) {
        GameDataDto data = *_gameDataDto;
        if (MendLevelIndices(data)) {
            SetGameData(data);
        }
    }
}

GameDataDto GameDataManager::RecoverFromUnreadableEntry(const std::string& reason) {
    // Re-read rather than carry the text through the error: the error must never hold it, as it
    // may end up in a log line.
    std::string keptAt;
    try {
        // A missing entry is kept as an empty text, so the step below runs the same way in both
        // cases.
        const std::optional<std::string> text = Store().GetString(kGameDataKey);
        keptAt = Store().KeepUnreadableCopy(kGameDataKey, text.value_or(std::string()), Clock().Now().ToCompactStamp());
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error("Player data could not be opened (" + reason + ") nor kept aside (" + error.what() +
                           "); a new record is used for this run and the stored entry is left untouched");
        _storedEntryProtected = "the stored progress could not be kept aside";
        NoticeSaveStatus();
        // Returns before the save below, so the text that could not be copied is not replaced by
        // an empty record.
        return GameDataDto{};
    }
    engine::Log::Error("Player data could not be opened (" + reason + "); its stored text was kept in " + keptAt +
                       " and a new record was started");
    GameDataDto fresh;
    // Reached only once the copy exists. Saving at once makes the new record replace the
    // unreadable text, so the next start does not recover from it again.
    SaveGameDataToPreferences(fresh);
    return fresh;
}

// ---- persisted fields ------------------------------------------------------------------------

std::int32_t GameDataManager::GetLevelIndex() { return GetGameData().levelIndex; }

// Both indices change in one step, so no save holds the new level with the old unlock state. The
// rule is given the last unlocked index as it was before this change.
void GameDataManager::SetLevelIndex(std::int32_t index) {
    ChangeGameData([&](GameDataDto& data) {
        data.levelIndex = index;
        data.lastUnlockedLevelIndex = rules::LastUnlockedLevelIndexAfterPlaying(index, data.lastUnlockedLevelIndex);
    });
}

std::int32_t GameDataManager::GetLastUnlockedLevelIndex() { return GetGameData().lastUnlockedLevelIndex; }

// Writes the index as given, without the rule SetLevelIndex applies, so it can also lower it, as
// ApplyDevelopmentReset does.
void GameDataManager::SetLastUnlockedLevelIndex(std::int32_t index) {
    ChangeGameData([&](GameDataDto& data) { data.lastUnlockedLevelIndex = index; });
}

std::int32_t GameDataManager::GetLife() { return GetGameData().life; }

void GameDataManager::SetLife(std::int32_t life) {
    ChangeGameData([&](GameDataDto& data) { data.life = life; });
}

std::int32_t GameDataManager::GetDiamond() { return GetGameData().diamond; }

void GameDataManager::SetDiamond(std::int32_t diamond) {
    ChangeGameData([&](GameDataDto& data) { data.diamond = diamond; });
}

std::int32_t GameDataManager::GetStar() { return GetGameData().star; }

void GameDataManager::SetStar(std::int32_t star) {
    ChangeGameData([&](GameDataDto& data) { data.star = star; });
}

std::int32_t GameDataManager::GetScore() { return GetGameData().score; }

// The highest score only ever rises here: with a highest of 900, a score of 1200 lifts it to 1200,
// and a later score of 0 leaves it there. A score equal to the highest changes nothing.
void GameDataManager::SetScore(std::int32_t score) {
    ChangeGameData([&](GameDataDto& data) {
        data.score = score;
        if (score > data.highestScore) {
            data.highestScore = score;
        }
    });
}

std::int32_t GameDataManager::GetHighestScore() { return GetGameData().highestScore; }

bool GameDataManager::IsMusicMuted() { return GetGameData().musicMuted; }

void GameDataManager::SetMusicMuted(bool musicMuted) {
    ChangeGameData([&](GameDataDto& data) { data.musicMuted = musicMuted; });
}

bool GameDataManager::IsSoundMuted() { return GetGameData().soundMuted; }

void GameDataManager::SetSoundMuted(bool soundMuted) {
    ChangeGameData([&](GameDataDto& data) { data.soundMuted = soundMuted; });
}

bool GameDataManager::IsDarkMode() { return GetGameData().darkMode; }

void GameDataManager::SetDarkMode(bool darkMode) {
    ChangeGameData([&](GameDataDto& data) { data.darkMode = darkMode; });
}

bool GameDataManager::IsAllAdsRemoved() { return GetGameData().allAdsRemoved; }

void GameDataManager::SetAllAdsRemoved(bool adsRemoved) {
    ChangeGameData([&](GameDataDto& data) { data.allAdsRemoved = adsRemoved; });
}

bool GameDataManager::IsAllLevelsUnlocked() { return GetGameData().allLevelsUnlocked; }

void GameDataManager::SetAllLevelsUnlocked(bool allLevelsUnlocked) {
    ChangeGameData([&](GameDataDto& data) { data.allLevelsUnlocked = allLevelsUnlocked; });
}

bool GameDataManager::IsLevelSizeHalvedRefactorCompleted() { return GetGameData().levelSizeHalvedRefactorCompleted; }

void GameDataManager::SetLevelSizeHalvedRefactorCompleted(bool levelSizeHalvedRefactorCompleted) {
    ChangeGameData(
        [&](GameDataDto& data) { data.levelSizeHalvedRefactorCompleted = levelSizeHalvedRefactorCompleted; });
}

// ---- advertising -----------------------------------------------------------------------------

bool GameDataManager::IsBannerAdsRemoved() {
    const GameDataDto& data = GetGameData();
    return data.allAdsRemoved || data.allAdsRemovedFor24Hours;
}

bool GameDataManager::IsInterstitialAdsRemoved() {
    const GameDataDto& data = GetGameData();
    return data.allAdsRemoved || data.allAdsRemovedFor24Hours;
}

bool GameDataManager::IsRewardedAdsRemoved() {
    const GameDataDto& data = GetGameData();
    return data.allAdsRemoved || data.allAdsRemovedFor24Hours;
}

std::int32_t GameDataManager::GetRemoveAdsFor24HoursWatchCounter() {
    return GetGameData().removeAdsFor24HoursWatchCounter;
}

void GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter() {
    const std::int32_t required = _removeAdsParameters != nullptr
                                      ? _removeAdsParameters->GetRemoveAdsFor24HoursRequiredWatchCount()
                                      : kDefaultRemoveAdsFor24HoursRequiredWatchCount;
    ChangeGameData([&](GameDataDto& data) {
        // AddToCount stops at kMaxCount, so a full counter stays there instead of wrapping to a
        // negative number and falling below the required count.
        data.removeAdsFor24HoursWatchCounter = AddToCount(data.removeAdsFor24HoursWatchCounter, 1);
        if (rules::DoesRemoveAdsFor24HoursStart(data.removeAdsFor24HoursWatchCounter, required)) {
            data.allAdsRemovedFor24Hours = true;
            // One reading of the clock for both, so the stored text and the end moment agree.
            const platform::LocalDateTime now = Clock().Now();
            data.removeAdsFor24HoursStartTime = Clock().FormatDateTime(now);
            SetRemoveAdsFor24HoursEndTime(now);
        }
    });
}

// The stored start time and the end moment stay as they were. That does no harm to a later load,
// because GetGameData reads the start time only while the flag is set, and the next period
// overwrites both.
void GameDataManager::ResetRemoveAdsFor24Hours() {
    ChangeGameData([](GameDataDto& data) {
        data.removeAdsFor24HoursWatchCounter = 0;
        data.allAdsRemovedFor24Hours = false;
    });
}

bool GameDataManager::IsAllAdsRemovedFor24Hours() { return GetGameData().allAdsRemovedFor24Hours; }

platform::LocalDateTime GameDataManager::GetRemoveAdsFor24HoursEndTime() {
    (void)GetGameData(); // the end moment is rebuilt when the record loads
    return _removeAdsFor24HoursEndTime;
}

// The end is kept in memory only and depends on the duration in force now. A period that is
// already running therefore gets a new end at the next load if the duration has changed since.
void GameDataManager::SetRemoveAdsFor24HoursEndTime(const platform::LocalDateTime& start) {
    const float minutes = _removeAdsParameters != nullptr
                              ? _removeAdsParameters->GetRemoveAdsFor24HoursTotalGainedDuration()
                              : kDefaultRemoveAdsFor24HoursTotalGainedDuration;
    _removeAdsFor24HoursEndTime = rules::RemoveAdsFor24HoursEnd(start, minutes);
}

// ---- in memory only --------------------------------------------------------------------------

std::int32_t GameDataManager::GetLevelSubIndex() { return levelSubIndex; }

// Neither this value nor the star reward count is part of the record: no save is made, and
// ResetInMemoryState sets both back to 0.
void GameDataManager::SetLevelSubIndex(std::int32_t subIndex) { levelSubIndex = subIndex; }

std::int32_t GameDataManager::GetCorrectAnswerRemainingForStarReward() { return correctAnswerRemainingForStarReward; }

void GameDataManager::SetCorrectAnswerRemainingForStarReward(std::int32_t value) {
    correctAnswerRemainingForStarReward = value;
}

// ---- start-up steps --------------------------------------------------------------------------

void GameDataManager::RunLevelSizeHalvedRefactor(std::int32_t configuredLevelCount) {
    if (IsLevelSizeHalvedRefactorCompleted()) {
        return;
    }
    if (configuredLevelCount < 1) {
        // Without levels there is nothing to map the old indices onto; try again at a later start.
        engine::Log::Warning("Level index migration skipped: no levels are configured");
        return;
    }
    // Twice the index when it still names a level, else the last level.
    auto doubled = [configuredLevelCount](std::int32_t index) {
        // The product is taken in 64 bits so that a large index cannot overflow. With 100 levels,
        // 30 becomes 60, while 50 gives 100, which names no level, and becomes 99.
        const std::int64_t twice = std::int64_t{index} * 2;
        return twice < configuredLevelCount ? static_cast<std::int32_t>(twice) : configuredLevelCount - 1;
    };
    if (GetLastUnlockedLevelIndex() != 0) {
        // The last unlocked index goes first. SetLevelIndex can move it as well, and in the other
        // order a value already moved could be doubled.
        SetLastUnlockedLevelIndex(doubled(GetLastUnlockedLevelIndex()));
        SetLevelIndex(doubled(GetLevelIndex()));
    }
    // Set even when nothing was unlocked, so progress made from now on, already counted in the new
    // levels, is not doubled at a later start.
    SetLevelSizeHalvedRefactorCompleted(true);
}

// Clears only these five values; the level index, lives, scores, mutes and the 24-hour ad removal
// keep theirs. Each setter is a change of its own, so they merge into one save only when saves
// wait for the commit.
void GameDataManager::ApplyDevelopmentReset() {
    SetDiamond(0);
    SetStar(0);
    SetAllAdsRemoved(false);
    SetAllLevelsUnlocked(false);
    SetLastUnlockedLevelIndex(0);
}

} // namespace zelvoria
