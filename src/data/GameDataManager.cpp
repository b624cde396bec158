#include "data/GameDataManager.h"

#include "data/GameDataUnreadableError.h"
#include "data/IRemoveAdsParameters.h"
#include "platform/clock/IClock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace zelvoria {

// ---- wiring ----------------------------------------------------------------------------------

void GameDataManager::Configure(platform::IPreferencesStore& store, platform::IClock& clock) {
    _store = &store;
    _clock = &clock;
}

void GameDataManager::SetRemoveAdsParameters(const IRemoveAdsParameters* parameters) {
    _removeAdsParameters = parameters;
}

void GameDataManager::Detach() {
    ResetForTests();
    _store = nullptr;
    _clock = nullptr;
}

void GameDataManager::ResetForTests() {
    _gameDataDto.reset();
    levelSubIndex = 0;
    correctAnswerRemainingForStarReward = 0;
    _removeAdsFor24HoursEndTime = platform::LocalDateTime::Earliest();
    _storedEntryProtected = false;
}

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

// ---- the cached record -----------------------------------------------------------------------

const GameDataDto& GameDataManager::GetGameData() {
    if (!_gameDataDto) {
        GameDataDto loaded;
        try {
            loaded = LoadGameDataFromPreferences();
        } catch (const GameDataUnreadableError& error) {
            loaded = RecoverFromUnreadableEntry(error.what());
        } catch (const platform::PreferencesStoreError& error) {
            engine::Log::Error(std::string("Player data could not be read: ") + error.what() +
                               "; a new record is used for this run and nothing will be saved");
            _storedEntryProtected = true;
        }
        _gameDataDto = loaded;
        if (_gameDataDto->allAdsRemovedFor24Hours && !_gameDataDto->removeAdsFor24HoursStartTime.empty()) {
            if (const auto start = Clock().ParseDateTime(_gameDataDto->removeAdsFor24HoursStartTime)) {
                SetRemoveAdsFor24HoursEndTime(*start);
            }
        }
    }
    return *_gameDataDto;
}

void GameDataManager::SetGameData(const GameDataDto& gameDataDto) {
    SaveGameDataToPreferences(gameDataDto);
    _gameDataDto = gameDataDto;
}

template <class Change>
void GameDataManager::ChangeGameData(Change&& change) {
    GameDataDto gameDataDto = GetGameData();
    change(gameDataDto);
    SetGameData(gameDataDto);
}

GameDataDto GameDataManager::RecoverFromUnreadableEntry(const std::string& reason) {
    // Re-read rather than carry the text through the error: the error must never hold it, as it
    // may end up in a log line.
    std::string keptAt;
    try {
        const std::optional<std::string> text = Store().GetString(kGameDataKey);
        keptAt = Store().KeepUnreadableCopy(kGameDataKey, text.value_or(std::string()), Clock().Now().ToCompactStamp());
    } catch (const platform::PreferencesStoreError& error) {
        engine::Log::Error("Player data could not be opened (" + reason + ") nor kept aside (" + error.what() +
                           "); a new record is used for this run and the stored entry is left untouched");
        _storedEntryProtected = true;
        return GameDataDto{};
    }
    engine::Log::Error("Player data could not be opened (" + reason + "); its stored text was kept in " + keptAt +
                       " and a new record was started");
    GameDataDto fresh;
    SaveGameDataToPreferences(fresh);
    return fresh;
}

// ---- persisted fields ------------------------------------------------------------------------

std::int32_t GameDataManager::GetLevelIndex() { return GetGameData().levelIndex; }

void GameDataManager::SetLevelIndex(std::int32_t index) {
    ChangeGameData([&](GameDataDto& data) {
        data.levelIndex = index;
        if (index > data.lastUnlockedLevelIndex) {
            data.lastUnlockedLevelIndex = index;
        }
    });
}

std::int32_t GameDataManager::GetLastUnlockedLevelIndex() { return GetGameData().lastUnlockedLevelIndex; }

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
        ++data.removeAdsFor24HoursWatchCounter;
        if (data.removeAdsFor24HoursWatchCounter >= required) {
            data.allAdsRemovedFor24Hours = true;
            // One reading of the clock for both, so the stored text and the end moment agree.
            const platform::LocalDateTime now = Clock().Now();
            data.removeAdsFor24HoursStartTime = Clock().FormatDateTime(now);
            SetRemoveAdsFor24HoursEndTime(now);
        }
    });
}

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

void GameDataManager::SetRemoveAdsFor24HoursEndTime(const platform::LocalDateTime& start) {
    float minutes = _removeAdsParameters != nullptr ? _removeAdsParameters->GetRemoveAdsFor24HoursTotalGainedDuration()
                                                    : kDefaultRemoveAdsFor24HoursTotalGainedDuration;
    if (!std::isfinite(minutes)) {
        minutes = 0.0f;
    }
    _removeAdsFor24HoursEndTime = start + std::chrono::duration<double, std::ratio<60>>(static_cast<double>(minutes));
}

// ---- in memory only --------------------------------------------------------------------------

std::int32_t GameDataManager::GetLevelSubIndex() { return levelSubIndex; }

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
        const std::int64_t twice = std::int64_t{index} * 2;
        return twice < configuredLevelCount ? static_cast<std::int32_t>(twice) : configuredLevelCount - 1;
    };
    if (GetLastUnlockedLevelIndex() != 0) {
        SetLastUnlockedLevelIndex(doubled(GetLastUnlockedLevelIndex()));
        SetLevelIndex(doubled(GetLevelIndex()));
    }
    SetLevelSizeHalvedRefactorCompleted(true);
}

void GameDataManager::ApplyDevelopmentReset() {
    SetDiamond(0);
    SetStar(0);
    SetAllAdsRemoved(false);
    SetAllLevelsUnlocked(false);
    SetLastUnlockedLevelIndex(0);
}

} // namespace zelvoria
