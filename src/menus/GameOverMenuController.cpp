/*
 * Shows the result of a lost game and runs the ways on from it. Activation chooses which continue
 * button fits, and a click either pays in stars at once or opens a panel in place of the button
 * group. For a rewarded video, the receiver methods merely record what was reported in three
 * flags, and Update acts on them in a later step. Both the star path and the video path end in
 * ContiuneGame, which refills the lives and switches to the level screen.
 */
#include "menus/GameOverMenuController.h"

#include <string>

#include "ads/GoogleMobileAdsManager.h"
#include "data/GameDataManager.h"
// ScoreManager.h reads its level screen inline: the screen must be complete first.
#include "engine/Log.h"
#include "engine/Text.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/score/ScoreManager.h"
#include "menus/MenuSounds.h"
#include "menus/NewGame.h"
#include "rules/Lives.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/GameOverMenuConfiguration.h"
#include "shell/configuration/RewardedAdConfiguration.h"
#include "shell/configuration/StarRewardConfiguration.h"

namespace zelvoria {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

// Reads the object's own active flag, not that of its parents; a missing object counts as hidden.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* target = object.get();
    return target != nullptr && target->activeSelf();
}
} // namespace

void GameOverMenuController::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const auto* configuration = ConfigurationPart<GameOverMenuConfiguration>(gameConfiguration)) {
        PlaySoundIfSet(configuration->gameOverSound);
        PlaySoundIfSet(configuration->fireSound);
    }
    // Resets the panels on each activation, so one left open on an earlier visit does not cover
    // the buttons.
    SetShown(_buttonIconGroup, true);
    SetShown(_continueWithRewardedAdConfirmationPanel, false);
    SetShown(_notEnoughStarPanel, false);
    // The two buttons are alternatives, so they are set only as a pair; if the scene lacks one of
    // them, the other keeps its state.
    if (_continueWithRewardedAdsRemovedButton != nullptr && _continueWithRewardedAdButton != nullptr) {
        if (GameDataManager::GetLevelSubIndex() == 0) {
            // Lost on the level's first board: there is nothing to continue.
            SetShown(_continueWithRewardedAdsRemovedButton, false);
            SetShown(_continueWithRewardedAdButton, false);
        } else {
            // Without an ads network the continue is paid in stars only, as with videos removed.
            const bool starsOnly =
                GameDataManager::IsRewardedAdsRemoved() || !GoogleMobileAdsManager::IsRewardedVideoOnOffer();
            SetShown(_continueWithRewardedAdsRemovedButton, starsOnly);
            SetShown(_continueWithRewardedAdButton, !starsOnly);
        }
    }
    if (engine::Text* score = _textYourScore.get()) {
        score->text = std::to_string(GameDataManager::GetScore());
    }
    if (engine::Text* best = _textHighestScore.get()) {
        best->text = std::to_string(GameDataManager::GetHighestScore());
    }
}

void GameOverMenuController::OnBeforeDeactivateCanvas() {
    if (const auto* configuration = ConfigurationPart<GameOverMenuConfiguration>(gameConfiguration)) {
        StopSoundIfSet(configuration->gameOverSound);
        StopSoundIfSet(configuration->fireSound);
    }
}

// The open panels are closed without the back sound here, whereas the close button plays it.
void GameOverMenuController::OnBackButtonPressed() {
    if (!IsShown(_continueWithRewardedAdConfirmationPanel) && !IsShown(_notEnoughStarPanel)) {
        OnMainMenuClicked();
        return;
    }
    SetShown(_continueWithRewardedAdConfirmationPanel, false);
    SetShown(_notEnoughStarPanel, false);
    SetShown(_buttonIconGroup, true);
}

// The reports are polled here, so the screen change happens in this component's own update and not
// inside an ad callback. A failure is handled first and wins over the other two flags.
void GameOverMenuController::Update() {
    if (_contiuneGameRewardAdFailed) {
        // The message is up already; the panel stays open for another try.
        ClearRewardFlags();
        return;
    }
    // Closed without earned means no reward, and earned without closed means the video is still
    // up, so neither alone continues. ContiuneGame clears the flags, which keeps the next frame
    // from continuing a second time.
    if (_contiuneGameRewardEarned && _contiuneGameRewardAdClosed) {
        if (const auto* configuration = ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)) {
            PlaySoundIfSet(configuration->rewardEarnedSound);
        }
        ContiuneGame();
    }
}

void GameOverMenuController::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

void GameOverMenuController::OnReplayClicked() {
    PlayClickSound(gameConfiguration);
    StartNewGame(gameConfiguration);
}

void GameOverMenuController::OnContiuneGameWithRewardedAdsRemovedClicked() { PayStarsOrOpen(_notEnoughStarPanel); }

void GameOverMenuController::OnContiuneGameWithRewardedAdConfirmationClicked() {
    PayStarsOrOpen(_continueWithRewardedAdConfirmationPanel);
}

// Having exactly the price is enough: with a price of 3, a player with 3 stars pays and continues,
// while one with 2 gets the panel. Without a configuration the price is 1 and no sound is played
// for a shortage.
void GameOverMenuController::PayStarsOrOpen(const engine::Ref<engine::GameObject>& panelWhenShort) {
    const auto* configuration = ConfigurationPart<GameOverMenuConfiguration>(gameConfiguration);
    const std::int32_t price = configuration != nullptr ? configuration->continueLevelStarPrice : 1;
    if (GameDataManager::GetStar() < price) {
        if (configuration != nullptr) {
            PlaySoundIfSet(configuration->notEnoughStarSound);
        }
        SetShown(panelWhenShort, true);
        // The button group makes way for the panel; the back key or the panel's close button
        // brings it back.
        SetShown(_buttonIconGroup, false);
        return;
    }
    // Reached only when the stars cover the price, so the payment cannot take the balance below
    // zero for a price of zero or more.
    ScoreManager::decrementStar(price);
    ContiuneGame();
}

void GameOverMenuController::OnContiuneGameWithRewardedAdConfirmed() {
    // Reports left from an earlier attempt must go before the new video starts, or an old earned
    // flag could pair with the new closed one.
    ClearRewardFlags();
    // The video has a sound of its own: this screen's sounds stop for good.
    OnBeforeDeactivateCanvas();
    if (GameManager::instance != nullptr) {
        GameManager::instance->ShowRewardedAdContinueLevel();
    }
}

void GameOverMenuController::OnContiuneGameConfirmationCloseClicked() {
    PlayBackSound(gameConfiguration);
    SetShown(_continueWithRewardedAdConfirmationPanel, false);
    SetShown(_notEnoughStarPanel, false);
    SetShown(_buttonIconGroup, true);
}

// Shared by the star and video paths, so payment or reward must be settled before the call. The
// flags are cleared first, then the lives and the countdown to the next star reward are reset, all
// before the level screen is switched in and can read them.
void GameOverMenuController::ContiuneGame() {
    ClearRewardFlags();
    GameDataManager::SetLife(rules::kLivesOfANewGame);
    if (const auto* configuration = ConfigurationPart<StarRewardConfiguration>(gameConfiguration)) {
        GameDataManager::SetCorrectAnswerRemainingForStarReward(configuration->correctAnswerSequenceForStarReward);
    }
    if (GameManager::instance != nullptr) {
        // Passes true, unlike the return from the pause screen, which passes false to keep the
        // board as it stands.
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

// Does not continue by itself: the video may still be on screen, so Update waits for the closed
// report.
void GameOverMenuController::OnContiuneGameRewardEarned() {
    engine::Log::Info("_contiuneGameRewardEarned");
    _contiuneGameRewardEarned = true;
}

void GameOverMenuController::OnContiuneGameRewardAdClosed() {
    engine::Log::Info("_contiuneGameRewardAdClosed");
    _contiuneGameRewardAdClosed = true;
}

// The ad's own error text is ignored, and the player sees the configured message instead. The flag
// is set even when no message can be shown, so Update still clears the attempt.
void GameOverMenuController::OnContiuneGameRewardAdFailed(const std::string& /*message*/) {
    engine::Log::Info("_contiuneGameRewardAdFailed");
    if (GameManager::instance != nullptr && ConfigurationPart<RewardedAdConfiguration>(gameConfiguration) != nullptr) {
        GameManager::instance->DisplayMessage(
            ConfigurationPart<RewardedAdConfiguration>(gameConfiguration)->failedToLoadAdMessage);
    }
    _contiuneGameRewardAdFailed = true;
}

void GameOverMenuController::ClearRewardFlags() {
    _contiuneGameRewardEarned = false;
    _contiuneGameRewardAdClosed = false;
    _contiuneGameRewardAdFailed = false;
}

} // namespace zelvoria
