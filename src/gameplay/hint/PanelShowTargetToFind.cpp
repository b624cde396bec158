/*
 * Chooses which of two views the hint panel shows and settles how the picture is paid for. Opening
 * the panel either takes the price in diamonds or falls back to the not-enough view, from which a
 * video can be started. The video's report methods only raise flags, and Update acts on them
 * later. Both ways end in ShowTargetObject(true), which marks the picture as shown; that mark
 * makes later openings skip the price until Reset drops it.
 */
#include "gameplay/hint/PanelShowTargetToFind.h"

#include "ads/GoogleMobileAdsManager.h"
#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
// ScoreManager.h reads its level screen inline: the screen must be complete first.
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/score/ScoreManager.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/HintConfiguration.h"
#include "shell/configuration/RewardedAdConfiguration.h"

namespace zelvoria {

namespace {
template <class T>
void SetShown(const engine::Ref<T>& target, bool shown) {
    if (T* component = target.get()) {
        component->gameObject()->SetActive(shown);
    }
}

void PlayIfSet(const std::string& clip) {
    if (!clip.empty()) {
        AudioManager::Play(clip);
    }
}
} // namespace

// Forgets the picture, the payment mark and any video reports already received, so none of them
// can reveal a picture on the next board. It does not deactivate the game object; ClosePanel does
// that.
void PanelShowTargetToFind::Reset() {
    _targetSprite = nullptr;
    _targetSpriteIsShown = false;
    _panelDisplaying = false;
    ClearRewardFlags();
}

void PanelShowTargetToFind::ShowTargetObject(const engine::SpritePtr& target) {
    _panelDisplaying = true;
    gameObject()->SetActive(true);
    if (!_targetSpriteIsShown) {
        // Stored before the price is checked, because the video path shows this picture later and
        // is handed none of its own.
        _targetSprite = target;
        const auto* configuration = ConfigurationPart<HintConfiguration>(_gameConfiguration);
        const std::int32_t price = configuration != nullptr ? configuration->showTargetToFindDiamondPrice : 25;
        // Having exactly the price is enough: at the fallback of 25, a player with 25 diamonds
        // gets the picture and one with 24 does not.
        if (GameDataManager::GetDiamond() < price) {
            if (configuration != nullptr) {
                PlayIfSet(configuration->notEnoughDiamondSound);
            }
            ShowTargetObject(false);
            return;
        }
        // Stored at once; the level screen's counter counts down to it.
        ScoreManager::decrementDiamond(price);
    }
    ShowTargetObject(true);
}

void PanelShowTargetToFind::ShowTargetObject(bool show) {
    SetShown(_imageTargetObject, show);
    SetShown(_textNotEnoughDiamond, !show);
    const bool adsOn = !GameDataManager::IsAllAdsRemoved() && !GameDataManager::IsAllAdsRemovedFor24Hours() &&
                       GoogleMobileAdsManager::IsRewardedVideoOnOffer();
    SetShown(_textWatchAdToSeeTargetObject, !show && adsOn);
    SetShown(_buttonWatchAd, !show && adsOn);
    if (show) {
        if (engine::Image* picture = _imageTargetObject.get()) {
            picture->sprite = _targetSprite;
        }
        _targetSpriteIsShown = true;
    }
}

void PanelShowTargetToFind::ClosePanel() {
    _panelDisplaying = false;
    gameObject()->SetActive(false);
}

void PanelShowTargetToFind::ShowRewardedAdShowTargetToFindClicked() {
    // A video closed without a reward leaves its closed flag raised. Left in place, it would pair
    // with the next video's earned report before that video had closed.
    ClearRewardFlags();
    if (GameManager::instance != nullptr) {
        GameManager::instance->ShowRewardedAdShowTargetToFind();
    }
}

void PanelShowTargetToFind::OnShowTargetToFindRewardEarned() {
    engine::Log::Info("_showTargetToFindRewardEarned");
    _showTargetToFindRewardEarned = true;
}

void PanelShowTargetToFind::OnShowTargetToFindRewardAdClosed() {
    engine::Log::Info("_showTargetToFindRewardAdClosed");
    _showTargetToFindRewardAdClosed = true;
}

void PanelShowTargetToFind::OnShowTargetToFindRewardAdFailed(const std::string& /*message*/) {
    engine::Log::Info("_showTargetToFindRewardAdFailed");
    if (const auto* ads = ConfigurationPart<RewardedAdConfiguration>(_gameConfiguration);
        GameManager::instance != nullptr && ads != nullptr) {
        GameManager::instance->DisplayMessage(ads->failedToLoadAdMessage);
    }
    _showTargetToFindRewardAdFailed = true;
}

void PanelShowTargetToFind::Update() {
    // A failure is looked at first and clears all three flags, so an earned report waiting beside
    // it is dropped too.
    if (_showTargetToFindRewardAdFailed) {
        ClearRewardFlags();
        return;
    }
    if (_showTargetToFindRewardEarned && _showTargetToFindRewardAdClosed) {
        if (const auto* configuration = ConfigurationPart<RewardedAdConfiguration>(_gameConfiguration)) {
            PlayIfSet(configuration->rewardEarnedSound);
        }
        // Without this the sound and the picture view would be repeated on each later Update. The
        // call below goes straight to the picture view, so no diamonds are taken.
        ClearRewardFlags();
        ShowTargetObject(true);
    }
}

void PanelShowTargetToFind::ClearRewardFlags() {
    _showTargetToFindRewardEarned = false;
    _showTargetToFindRewardAdClosed = false;
    _showTargetToFindRewardAdFailed = false;
}

} // namespace zelvoria
