#pragma once

#include "data/GameDataDto.h"
#include "platform/clock/LocalDateTime.h"
#include "platform/prefs/ImmediateSaveWriter.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IClock;
class IPreferencesStore;
class ISaveWriter;
} // namespace platform

namespace zelvoria {

class IRemoveAdsParameters;

// Owns the one in-memory player record. Every setter changes the record at once; the whole record
// goes to the preferences store either at once (a store given alone) or through a save writer at
// the end of the frame, so the changes of one frame are one write and the frame never waits for
// the disk. Main thread only.
class GameDataManager {
public:
    // The saved form of the record: the AES key it was enciphered with and the Base64 cipher text
    // of its JSON. The key travels with the entry; that is the format.
    struct EncryptedGameDataDto {
        std::vector<std::uint8_t> key;
        std::string gameDataDto;

        // {"key":[32 numbers],"gameDataDto":"Base64"}
        [[nodiscard]] std::string ToJson() const;
        // Throws GameDataUnreadableError when either member is missing or of the wrong type.
        [[nodiscard]] static EncryptedGameDataDto FromJson(std::string_view text);
    };

    static constexpr std::string_view kGameDataKey = "gameData";
    static constexpr std::int32_t kDefaultRemoveAdsFor24HoursRequiredWatchCount = 5;
    static constexpr float kDefaultRemoveAdsFor24HoursTotalGainedDuration = 1440.0f; // minutes

    GameDataManager() = delete;

    // Start-up wiring: the store and the clock stay referenced until the next Configure. Every
    // setter writes into the store at once.
    static void Configure(platform::IPreferencesStore& store, platform::IClock& clock);
    // The record is read from `store` and written through `writer`, once per frame at most
    // (CommitPendingSave) and whenever Flush is called.
    static void Configure(platform::IPreferencesStore& store, platform::ISaveWriter& writer, platform::IClock& clock);
    // Hands the record over to the save writer when it changed since the last hand-over. The frame
    // loop calls it once at the end of every frame; it costs nothing when nothing changed. Also
    // notices how the writes have gone (see GetSaveFailure).
    static void CommitPendingSave();
    // Hands over what changed and waits until it is stored or has failed. Pausing, losing focus
    // and quitting call it, so a change the player made is on disk before the game may be killed.
    static void Flush();
    // While saving fails: why, in a few words for the player (the full reason is logged once when
    // it starts failing, once a run
    // for each cause). None while saves succeed. A later save that succeeds clears it.
    [[nodiscard]] static std::optional<std::string> GetSaveFailure();
    // The number of configured levels: a stored level index beyond it is brought back into the
    // level list when the record loads (or at once when it is already loaded).
    static void SetConfiguredLevelCount(std::int32_t configuredLevelCount);
    // The game manager registers its settings at creation; none (or nullptr) means the defaults.
    static void SetRemoveAdsParameters(const IRemoveAdsParameters* parameters);
    // Lets go of the store and the clock (their owner is going away) and of the cached record;
    // player data can be used again after the next Configure.
    static void Detach();
    // As at a start of the application: drops the cached record and every in-memory value, so the
    // next read loads the record from the store. Run at every start of the game (and by tests that
    // start it again); the store, the clock and the registered parameters stay.
    static void ResetInMemoryState();

    // Entries of their own beside the record (the play modes', the player's settings, the best games):
    // read from the same store, written through the same writer (so off the frame, as the record, and
    // not over a store that could not be read), and an entry that cannot be used is kept aside as the
    // record's would be; the record is not touched by any of them. Reading gives
    // none when the store cannot be read; KeepUnreadableEntry returns where the copy went.
    [[nodiscard]] static std::optional<std::string> ReadEntry(std::string_view key);
    static void WriteEntry(std::string_view key, std::string text);
    static std::string KeepUnreadableEntry(std::string_view key, std::string_view text);

    // The cached record, loaded on first use. An entry that cannot be opened is kept aside by the
    // store, logged as an error, and replaced by a new record; the game always gets a record.
    [[nodiscard]] static const GameDataDto& GetGameData();
    static void SetGameData(const GameDataDto& gameDataDto);

    [[nodiscard]] static std::int32_t GetLevelIndex();
    // Also raises the last unlocked level index when the new index is beyond it.
    static void SetLevelIndex(std::int32_t index);
    [[nodiscard]] static std::int32_t GetLastUnlockedLevelIndex();
    // Stores the value as given, lower than before or not.
    static void SetLastUnlockedLevelIndex(std::int32_t index);
    [[nodiscard]] static std::int32_t GetLife();
    static void SetLife(std::int32_t life);
    [[nodiscard]] static std::int32_t GetDiamond();
    static void SetDiamond(std::int32_t diamond);
    [[nodiscard]] static std::int32_t GetStar();
    static void SetStar(std::int32_t star);
    [[nodiscard]] static std::int32_t GetScore();
    // Also raises the highest score when beaten; it is never lowered.
    static void SetScore(std::int32_t score);
    [[nodiscard]] static std::int32_t GetHighestScore();

    [[nodiscard]] static bool IsMusicMuted();
    static void SetMusicMuted(bool musicMuted);
    [[nodiscard]] static bool IsSoundMuted();
    static void SetSoundMuted(bool soundMuted);
    [[nodiscard]] static bool IsDarkMode();
    static void SetDarkMode(bool darkMode);
    [[nodiscard]] static bool IsAllAdsRemoved();
    static void SetAllAdsRemoved(bool adsRemoved);
    [[nodiscard]] static bool IsAllLevelsUnlocked();
    static void SetAllLevelsUnlocked(bool allLevelsUnlocked);
    [[nodiscard]] static bool IsLevelSizeHalvedRefactorCompleted();
    static void SetLevelSizeHalvedRefactorCompleted(bool levelSizeHalvedRefactorCompleted);

    // allAdsRemoved, or a remove-ads-for-24-hours period in force.
    [[nodiscard]] static bool IsBannerAdsRemoved();
    [[nodiscard]] static bool IsInterstitialAdsRemoved();
    // While true, rewarded placements grant their reward without showing a video.
    [[nodiscard]] static bool IsRewardedAdsRemoved();

    [[nodiscard]] static std::int32_t GetRemoveAdsFor24HoursWatchCounter();
    // Counts one watched video; at the required count (and at every count beyond it) the period
    // starts from the current moment.
    static void IncrementRemoveAdsFor24HoursWatchCounter();
    // Back to counting from 0. The start text and the end moment are left as they are.
    static void ResetRemoveAdsFor24Hours();
    // The stored flag only; the game manager decides when the period is over.
    [[nodiscard]] static bool IsAllAdsRemovedFor24Hours();
    // The earliest representable moment when no period has been armed in this run. Loads the
    // record first, so the end of a period stored by an earlier run is always there.
    [[nodiscard]] static platform::LocalDateTime GetRemoveAdsFor24HoursEndTime();

    // ReadEntry's throwing form, for an entry whose reader tells a store it cannot read in words of
    // its own: throws PreferencesStoreError.
    [[nodiscard]] static std::optional<std::string> ReadSideEntry(std::string_view key);
    // Whether Configure has given a store (a lone component in a test may run without one).
    [[nodiscard]] static bool IsConfigured() { return _store != nullptr; }
    // The local now of the player's clock.
    [[nodiscard]] static platform::LocalDateTime Now();

    // In memory only, 0 at every start of the application.
    [[nodiscard]] static std::int32_t GetLevelSubIndex();
    static void SetLevelSubIndex(std::int32_t subIndex);
    [[nodiscard]] static std::int32_t GetCorrectAnswerRemainingForStarReward();
    static void SetCorrectAnswerRemainingForStarReward(std::int32_t value);

    // Level indices stored when levels were twice as large are doubled once, within the
    // configured level count; a new player's record is just marked done. The main menu runs it at
    // each start.
    static void RunLevelSizeHalvedRefactor(std::int32_t configuredLevelCount);
    // What a development build resets at every start: diamonds, stars, both store purchases and
    // the last unlocked level. Level index, lives and score carry over.
    static void ApplyDevelopmentReset();

    // Opens whatever the store holds without caching or writing anything: none when there is no
    // entry. Throws GameDataUnreadableError, or PreferencesStoreError when the store itself cannot
    // be read.
    [[nodiscard]] static std::optional<GameDataDto> PeekGameData(const platform::IPreferencesStore& store,
                                                                 GameDataMendings* mendings = nullptr);
    // The stored text of an entry, in either form, opened into a record: a pure function of the
    // text (no store, no clock), so it can be fed anything. Throws GameDataUnreadableError.
    [[nodiscard]] static GameDataDto OpenEntryText(std::string_view text, GameDataMendings* mendings = nullptr);

private:
    [[nodiscard]] static GameDataDto LoadGameDataFromPreferences(GameDataMendings* mendings = nullptr);
    static void SaveGameDataToPreferences(const GameDataDto& gameDataDto);
    [[nodiscard]] static GameDataDto LoadEncryptedGameDataFromPreferences(GameDataMendings* mendings = nullptr);
    static void SaveEncryptedGameDataToPreferences(const GameDataDto& gameDataDto);
    [[nodiscard]] static GameDataDto LoadRawGameDataFromPreferences(GameDataMendings* mendings = nullptr);
    static void SaveRawGameDataToPreferences(const GameDataDto& gameDataDto);
    [[nodiscard]] static std::vector<std::uint8_t> GenerateKey();
    [[nodiscard]] static std::string EncryptString(std::span<const std::uint8_t> key, std::string_view plainText);
    [[nodiscard]] static std::string DecryptString(std::span<const std::uint8_t> key, std::string_view cipherText);

    [[nodiscard]] static bool IsEnvelopeText(std::string_view text);
    [[nodiscard]] static GameDataDto OpenEnvelope(std::string_view text, GameDataMendings* mendings);
    [[nodiscard]] static GameDataDto RecoverFromUnreadableEntry(const std::string& reason);
    static void ApplyMendings(const GameDataMendings& mendings);
    [[nodiscard]] static bool MendLevelIndices(GameDataDto& data);
    static void WriteRecord(const std::string& text);
    static void NoticeSaveStatus();
    [[nodiscard]] static platform::ISaveWriter& Writer();
    static void SetRemoveAdsFor24HoursEndTime(const platform::LocalDateTime& start);
    [[nodiscard]] static platform::IPreferencesStore& Store();
    [[nodiscard]] static platform::IClock& Clock();
    template <class Change>
    static void ChangeGameData(Change&& change);

    inline static std::optional<GameDataDto> _gameDataDto;
    inline static std::int32_t levelSubIndex = 0;
    inline static std::int32_t correctAnswerRemainingForStarReward = 0;
    inline static platform::LocalDateTime _removeAdsFor24HoursEndTime = platform::LocalDateTime::Earliest();

    inline static platform::IPreferencesStore* _store = nullptr;
    inline static platform::IClock* _clock = nullptr;
    // The writer given to Configure, or the one that writes into the store at once.
    inline static platform::ISaveWriter* _writer = nullptr;
    inline static std::optional<platform::ImmediateSaveWriter> _immediateWriter;
    inline static bool _writesAtFrameEnd = false;
    // The cached record changed since it was last handed to the writer.
    inline static bool _savePending = false;
    // Whether the log has said that saving fails and not yet that it works again.
    inline static bool _saveFailureTold = false;
    // The causes the log has named this run (the short reasons).
    inline static std::set<std::string, std::less<>> _saveFailureCausesTold;
    inline static std::optional<std::string> _saveFailure;
    inline static std::int32_t _configuredLevelCount = 0;
    inline static const IRemoveAdsParameters* _removeAdsParameters = nullptr;
    // Set when the stored entry could be neither opened nor kept aside: the run goes on with a new
    // (or mended) record, but nothing is written over what the player had. Says why.
    inline static std::optional<std::string> _storedEntryProtected;
};

} // namespace zelvoria
