/*
 * Runs the store screen, where ads can be removed, levels unlocked, or a series of rewarded ads
 * watched for a period without ads. A click on the series item clears the three outcome flags and
 * asks for an ad; the ad's reports only set flags and restart the wait. Update, or the next
 * opening of the screen, then settles the watch in EnableAndIncRemoveAdsFor24Hours, which counts
 * it and clears the flags. The remaining wait also works as a gate: the series button is enabled
 * only while it is negative.
 */
#include "menus/StoreMenu.h"

#include <algorithm>
#include <chrono>

#include "ads/GoogleMobileAdsManager.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "engine/Translation.h"
#include "menus/ButtonStoreItem.h"
#include "menus/MenuSounds.h"
#include "platform/clock/IClock.h"
#include "rules/RemoveAdsFor24Hours.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/RewardedAdConfiguration.h"

namespace zelvoria {

namespace {

// "* Watch 5 Videos": the series' length counted in the player's language.
std::string WatchVideosDetail() {
    constexpr int kVideos = 5;
    return engine::Fill(engine::TrPlural("* Watch {count} Video", "* Watch {count} Videos", kVideos), "count",
                        std::to_string(kVideos));
}

} // namespace

void StoreMenu::Start() { AdjustButtons(); }

void StoreMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    // The player left while a wait was running: the outcome is acted on as soon as the pause
    // between two watches is over, counted from the latest report.
    if (!GameDataManager::IsAllAdsRemoved() && AnyOutcome()) {
        const std::optional<platform::LocalDateTime> now = Now();
        const float blocking = BlockingDuration();
        // Starts out past the wait, so without a clock or a recorded time the outcome is settled
        // at once.
        double elapsed = blocking + 1.0;
        if (now && _lastRemoveAdsFor24HoursRewardWatchedTime) {
            elapsed = std::chrono::duration<double>(*now - *_lastRemoveAdsFor24HoursRewardWatchedTime).count();
        }
        if (elapsed > blocking) {
            _timeRemainingToEnableRemoveAdsFor24Hours = -1.0f;
            EnableAndIncRemoveAdsFor24Hours();
        } else {
            // The part of the wait not yet over is left for Update to run down: with a wait of 15
            // s and a report 6 s ago, 9 s remain.
            _timeRemainingToEnableRemoveAdsFor24Hours = blocking - static_cast<float>(elapsed);
        }
    }
    AdjustButtons();
}

// Mirrors the timers of Update and has to change together with them; a time given too late here
// would hold back the countdown or the settling of a watch.
double StoreMenu::SecondsUntilOwnWork() const {
    if (GameDataManager::IsAllAdsRemoved()) {
        return kNoOwnWork;
    }
    // The period item's refresh, in the first frame after its second is over.
    double due = std::max(0.0, static_cast<double>(_timeRemainingToPass1Sec));
    // A watch's outcome comes as posted work; once its ad has gone, the pause before the next watch.
    if (_removeAdsFor24HoursRewardAdClosed || _removeAdsFor24HoursRewardAdFailed) {
        // The watch being settled is not in the counter yet, so one is added: with 4 counted and 5
        // required this is the last, and it is due at once.
        const bool lastOfSeries = GameDataManager::GetRemoveAdsFor24HoursWatchCounter() + 1 >= RequiredWatchCount();
        const bool pausing = _timeRemainingToEnableRemoveAdsFor24Hours > 0 && !lastOfSeries;
        due = std::min(due, pausing ? static_cast<double>(_timeRemainingToEnableRemoveAdsFor24Hours) : 0.0);
    }
    return due;
}

void StoreMenu::Update() {
    if (GameDataManager::IsAllAdsRemoved()) {
        return;
    }
    if (_timeRemainingToPass1Sec > 0) {
        _timeRemainingToPass1Sec -= engine::Time::deltaTime();
    } else {
        // Once a second is enough for the countdown text, which shows no smaller unit.
        AdjustRemoveAllAds24HoursButton();
        _timeRemainingToPass1Sec = 1.0f;
    }
    if (!AnyOutcome()) {
        return;
    }
    // A watch is settled once its ad has gone: closed, with or without the reward, or failed.
    // Until then the pause between two watches does not run, so a player who takes their time to
    // close the ad after the reward still has the watch counted. The watch that completes the
    // series skips the pause.
    const bool settled = _removeAdsFor24HoursRewardAdClosed || _removeAdsFor24HoursRewardAdFailed;
    if (!settled) {
        return;
    }
    if (rules::WatchWaitsForTheBlockingTime(_timeRemainingToEnableRemoveAdsFor24Hours,
                                            GameDataManager::GetRemoveAdsFor24HoursWatchCounter(),
                                            RequiredWatchCount())) {
        _timeRemainingToEnableRemoveAdsFor24Hours -= engine::Time::deltaTime();
        return;
    }
    // Must be negative before the call below, whose button refresh enables the item only then.
    _timeRemainingToEnableRemoveAdsFor24Hours = -1.0f;
    EnableAndIncRemoveAdsFor24Hours();
}

void StoreMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void StoreMenu::OnRemoveAllAdsClicked() {
    PlayClickSound(gameConfiguration);
    GameDataManager::SetAllAdsRemoved(true);
    // Progress in the watch series is cleared along with the purchase flag. From here on Update
    // returns early and the series item is hidden.
    GameDataManager::ResetRemoveAdsFor24Hours();
    AdjustButtons();
}

void StoreMenu::OnUnlockAllLevelsClicked() {
    PlayClickSound(gameConfiguration);
    GameDataManager::SetAllLevelsUnlocked(true);
    AdjustButtons();
}

void StoreMenu::OnRemoveAllAdsFor24HoursClicked() {
    // Flags left from an earlier watch would otherwise settle this one before its ad has reported
    // anything.
    _removeAdsFor24HoursRewardEarned = false;
    _removeAdsFor24HoursRewardAdClosed = false;
    _removeAdsFor24HoursRewardAdFailed = false;
    // While this is not negative, the refresh each second does not enable the button. It does not
    // run down until the ad has closed or failed.
    _timeRemainingToEnableRemoveAdsFor24Hours = BlockingDuration();
    if (ButtonStoreItem* item = _removeAllAds424HoursButton.get()) {
        item->ShowPleaseWaitAnimation(true);
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->ShowRewardedAdRemoveAdsFor24Hours();
    }
}

void StoreMenu::OnRemoveAdsFor24HoursRewardEarned() {
    engine::Log::Info("_removeAdsFor24HoursRewardEarned");
    // A reward alone settles nothing in Update; the watch is counted only once the ad has closed
    // as well.
    _removeAdsFor24HoursRewardEarned = true;
    RestartWait();
}

void StoreMenu::OnRemoveAdsFor24HoursRewardAdClosed() {
    engine::Log::Info("_removeAdsFor24HoursRewardAdClosed");
    _removeAdsFor24HoursRewardAdClosed = true;
    RestartWait();
}

void StoreMenu::OnRemoveAdsFor24HoursRewardAdFailed(const std::string& /*message*/) {
    engine::Log::Info("_removeAdsFor24HoursRewardAdFailed");
    if (GameManager::instance != nullptr && ConfigurationPart<RewardedAdConfiguration>(gameConfiguration) != nullptr) {
        GameManager::instance->DisplayMessage(
            ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)->failedToLoadAdMessage);
    }
    // Set whether or not a message could be shown, since Update needs it to end the wait and bring
    // the button back.
    _removeAdsFor24HoursRewardAdFailed = true;
    RestartWait();
}

// Each report starts the pause over: with a wait of 15 s, a reward at second 0 and a close at
// second 10, it ends at second 25. The clock time is stored beside the frame countdown so that
// OnBeforeActivateCanvas can tell how long the player was away.
void StoreMenu::RestartWait() {
    _timeRemainingToEnableRemoveAdsFor24Hours = BlockingDuration();
    _lastRemoveAdsFor24HoursRewardWatchedTime = Now();
}

void StoreMenu::AdjustButtons() {
    if (ButtonStoreItem* unlock = _removeUnlockAllLevelsButton.get()) {
        unlock->SetApplied(GameDataManager::IsAllLevelsUnlocked());
    }
    if (ButtonStoreItem* removeAds = _removeAllAdsButton.get()) {
        removeAds->SetApplied(GameDataManager::IsAllAdsRemoved());
    }
    AdjustRemoveAllAds24HoursButton();
}

void StoreMenu::EnableAndIncRemoveAdsFor24Hours() {
    // Both are needed: an ad closed without its reward, or one that failed, leaves the counter as
    // it is.
    if (_removeAdsFor24HoursRewardEarned && _removeAdsFor24HoursRewardAdClosed) {
        GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
    }
    // Cleared whether or not the watch counted, so that no later frame settles the same one again.
    _removeAdsFor24HoursRewardEarned = false;
    _removeAdsFor24HoursRewardAdClosed = false;
    _removeAdsFor24HoursRewardAdFailed = false;
    // Asked after the counter has gone up, so a period begun by this very watch gets its sound and
    // its start in the same call.
    if (GameDataManager::IsAllAdsRemovedFor24Hours()) {
        if (const auto* configuration = ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)) {
            PlaySoundIfSet(configuration->rewardEarnedSound);
        }
        if (GameManager::instance != nullptr) {
            GameManager::instance->OnRemoveAdsFor24HoursStarts();
        }
    }
    if (ButtonStoreItem* item = _removeAllAds424HoursButton.get()) {
        item->ShowPleaseWaitAnimation(false);
    }
    AdjustRemoveAllAds24HoursButton();
}

void StoreMenu::AdjustRemoveAllAds24HoursButton() {
    ButtonStoreItem* item = _removeAllAds424HoursButton.get();
    if (item == nullptr) {
        return;
    }
    // Without an ads network the series could never be watched; a period already running still
    // shows the time it has left.
    const bool offered =
        GoogleMobileAdsManager::IsRewardedVideoOnOffer() || GameDataManager::IsAllAdsRemovedFor24Hours();
    if (GameDataManager::IsAllAdsRemoved() || !offered) {
        item->gameObject()->SetActive(false);
        return;
    }
    // An earlier refresh may have hidden the item, so it is switched on again before being filled.
    item->gameObject()->SetActive(true);
    engine::Text* detail = item->GetTextDetail();
    engine::Text* amount = item->GetTextAmount();
    if (GameDataManager::IsAllAdsRemovedFor24Hours()) {
        // No further watch can be started during a running period; the item only shows the time
        // left, or zeros when there is no clock.
        item->SetButtonEnabled(false);
        if (detail != nullptr) {
            detail->text = N_("* Time Remaining");
        }
        if (amount != nullptr) {
            const std::optional<platform::LocalDateTime> now = Now();
            amount->text =
                now ? FormatTimeRemaining(*now, GameDataManager::GetRemoveAdsFor24HoursEndTime()) : "00:00:00";
        }
        return;
    }
    // While a wait is still set, the button is left in whatever state it has rather than being
    // disabled here.
    if (_timeRemainingToEnableRemoveAdsFor24Hours < 0) {
        item->SetButtonEnabled(true);
    }
    if (detail != nullptr) {
        // The series' length is a number of the game manager, but this line is fixed text.
        detail->text = WatchVideosDetail();
    }
    if (amount != nullptr) {
        amount->text =
            rules::WatchCountText(GameDataManager::GetRemoveAdsFor24HoursWatchCounter(), RequiredWatchCount());
    }
}

std::string StoreMenu::FormatTimeRemaining(const platform::LocalDateTime& now, const platform::LocalDateTime& end) {
    return rules::TimeRemainingText(now, end);
}

// False means that no report is waiting to be settled, either because no ad was started or because
// its ad has not reported yet.
bool StoreMenu::AnyOutcome() const {
    return _removeAdsFor24HoursRewardEarned || _removeAdsFor24HoursRewardAdClosed || _removeAdsFor24HoursRewardAdFailed;
}

float StoreMenu::BlockingDuration() const {
    return GameManager::instance != nullptr
               ? GameManager::instance->GetRemoveAdsFor24HoursBlockingDuration4NextAdWatch()
               : 15.0f;
}

std::int32_t StoreMenu::RequiredWatchCount() const {
    return GameManager::instance != nullptr ? GameManager::instance->GetRemoveAdsFor24HoursRequiredWatchCount()
                                            : GameDataManager::kDefaultRemoveAdsFor24HoursRequiredWatchCount;
}

// Empty without a game manager or a clock, and each caller copes in its own way: opening the
// screen treats the wait as over, RestartWait stores no time, and the countdown shows zeros.
std::optional<platform::LocalDateTime> StoreMenu::Now() const {
    if (GameManager::instance == nullptr || GameManager::instance->services.clock == nullptr) {
        return std::nullopt;
    }
    return GameManager::instance->services.clock->Now();
}

} // namespace zelvoria
