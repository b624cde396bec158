/*
 * Shows the screen between two levels and runs its offer of an extra life for a rewarded video.
 * The offer panel and the button group replace each other, and accepting the offer asks the game
 * manager for the ad. The ad's callbacks set flags, and Update acts on them in a later step, where
 * it grants the life or closes the offer after a failure. The flags are cleared before each
 * request and after each outcome, so one report is acted on once.
 */
#include "menus/LevelCompletedMenu.h"

#include "ads/GoogleMobileAdsManager.h"
#include "data/Counts.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "menus/MenuSounds.h"
#include "rules/Lives.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/LevelCompletedMenuConfiguration.h"
#include "shell/configuration/RewardedAdConfiguration.h"

namespace zelvoria {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& label, const char* text) {
    if (engine::Text* target = label.get()) {
        target->text = text;
    }
}
} // namespace

void LevelCompletedMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const auto* configuration = ConfigurationPart<LevelCompletedMenuConfiguration>(gameConfiguration)) {
        PlaySoundIfSet(configuration->nextLevelBeginsSound);
        PlaySoundIfSet(configuration->hearbeatSound);
    }
    // Undoes what an earlier visit left behind: the offer may have been open, and the texts may
    // still announce the second life.
    SetShown(_buttonIconGroup, true);
    SetShown(_getExtraLifeRewardedAdConfirmationPanel, false);
    SetText(textYouWinExtraLifeTitle, N_("Congratulations!"));
    SetText(textYouWinExtraLife, "1xUP");
    // Decided once per activation: a video that becomes available while the screen is up does not
    // bring the button back.
    SetShown(_rewardedAdButton,
             !GameDataManager::IsRewardedAdsRemoved() && GoogleMobileAdsManager::IsRewardedVideoOnOffer());
}

// Also called by OnGetExtraLifeClicked() while the screen stays up, so the sounds may be stopped
// twice in one visit.
void LevelCompletedMenu::OnBeforeDeactivateCanvas() {
    if (const auto* configuration = ConfigurationPart<LevelCompletedMenuConfiguration>(gameConfiguration)) {
        StopSoundIfSet(configuration->nextLevelBeginsSound);
        StopSoundIfSet(configuration->hearbeatSound);
    }
}

void LevelCompletedMenu::Update() {
    // Failure is handled first and clears the other two flags as well, so nothing is granted in
    // that case.
    if (_extraLifeRewardAdFailed) {
        ClearRewardFlags();
        OnGetExtraLifeConfirmationCloseClicked();
        return;
    }
    // Closing the ad without earning grants nothing, and an earned reward waits until the ad is
    // gone, so the sound and the new texts are not lost behind it.
    if (_extraLifeRewardEarned && _extraLifeRewardAdClosed) {
        if (const auto* configuration = ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)) {
            PlaySoundIfSet(configuration->rewardEarnedSound);
        }
        OnGetExtraLifeConfirmationCloseClicked();
        // Without this the next frame would find both flags still set and grant the life again.
        ClearRewardFlags();
        GameDataManager::SetLife(AddToCount(GameDataManager::GetLife(), rules::kLivesForAnExtraLifeVideo));
        SetText(textYouWinExtraLifeTitle, N_("Extra 1xUP Reward"));
        SetText(textYouWinExtraLife, "2xUP");
        // One extra life per visit.
        SetShown(_rewardedAdButton, false);
    }
}

void LevelCompletedMenu::OnContiuneGameClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

void LevelCompletedMenu::OnGetExtraLifeConfirmationClicked() {
    SetShown(_getExtraLifeRewardedAdConfirmationPanel, true);
    SetShown(_buttonIconGroup, false);
}

void LevelCompletedMenu::OnGetExtraLifeConfirmationCloseClicked() {
    PlayBackSound(gameConfiguration);
    SetShown(_getExtraLifeRewardedAdConfirmationPanel, false);
    SetShown(_buttonIconGroup, true);
}

void LevelCompletedMenu::OnGetExtraLifeClicked() {
    // Reports left from an earlier attempt must not count towards this video.
    ClearRewardFlags();
    // The video has a sound of its own: this screen's music stops for good.
    OnBeforeDeactivateCanvas();
    if (GameManager::instance != nullptr) {
        GameManager::instance->ShowRewardedAdExtraLife();
    }
}

void LevelCompletedMenu::OnExtraLifeRewardEarned() {
    engine::Log::Info("_extraLifeRewardEarned");
    _extraLifeRewardEarned = true;
}

void LevelCompletedMenu::OnExtraLifeRewardAdClosed() {
    engine::Log::Info("_extraLifeRewardAdClosed");
    _extraLifeRewardAdClosed = true;
}

// The ad's own message is dropped; the player sees the configured text, if there is one. The offer
// itself is closed by the next Update.
void LevelCompletedMenu::OnExtraLifeRewardAdFailed(const std::string& /*message*/) {
    engine::Log::Info("_extraLifeRewardAdFailed");
    if (GameManager::instance != nullptr && ConfigurationPart<RewardedAdConfiguration>(gameConfiguration) != nullptr) {
        GameManager::instance->DisplayMessage(
            ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)->failedToLoadAdMessage);
    }
    _extraLifeRewardAdFailed = true;
}

void LevelCompletedMenu::ClearRewardFlags() {
    _extraLifeRewardEarned = false;
    _extraLifeRewardAdClosed = false;
    _extraLifeRewardAdFailed = false;
}

} // namespace zelvoria
