// The countdown of a board: seconds text, time bar, danger colour, ticks and count-down sound, what
// a correct answer is worth at each moment, and the time-is-up sequence.

#include <string>

#include "engine/Engine.h"
#include "gameplay/GameplaySounds.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "rules/AnswerWorth.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/LevelBoardConfiguration.h"
#include "shell/configuration/LevelTimerConfiguration.h"

namespace zelvoria {

void ShortV2GameController::Update() {
    // Away from the window the player sees nothing of the board: the level pauses as the pause
    // button pauses it, as soon as a board runs (one that starts while they are away included).
    if (!engine::Application::isFocused() && _progressStarted && !_progressStopped) {
        if (GameManager* manager = GameManager::GetInstance(); manager != nullptr && !manager->IsGameLocked()) {
            OnPauseGameClicked();
            return;
        }
    }
    RunTimer();
    // The bar may have changed width with the window's shape while the clock stood still.
    UpdateTimeBarFillAmount(_timeBarFillAmount);
}

void ShortV2GameController::RunTimer() {
    if (!_progressStarted || _progressStopped) {
        return;
    }
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    if (!manager->IsProdRelease() && engine::Input::GetKey(engine::KeyCode::N)) {
        // Development skip: straight to the next board, without score, stars or interstitial.
        _progressStopped = true;
        OnIncrementScoreAnimationEndsOperationAfterInterstitialAd();
        return;
    }
    _boardSeconds += engine::Time::deltaTime();
    if (_relaxed) {
        // No countdown: the board waits for the player, and an answer is worth the same at any time.
        return;
    }
    if (_timeLeft <= 0) {
        RunTimeIsUpSequence();
        return;
    }
    const auto* configuration = ConfigurationPart<LevelTimerConfiguration>(gameConfiguration);
    if (configuration == nullptr) {
        return;
    }
    if (_timeLeft < _countDownMusicLength && configuration->playCountDownMusic && !_countDownMusicStarted) {
        _countDownMusicStarted = true;
        if (configuration->timeSingleTickSound.empty()) {
            PlaySoundIfSet(configuration->countDownSound);
        }
    }
    if (configuration->useProgressInDangerColor && _timeLeft < configuration->progressInDangerTime &&
        !_progressInDangerTimeStarted) {
        _progressInDangerTimeStarted = true;
        if (panelTimeBar != nullptr) {
            if (engine::Image* fill = imageTimeBarFill.get()) {
                fill->color = configuration->progressInDangerColor;
            }
        }
    }
    _timeLeft -= engine::Time::deltaTime();
    const rules::AnswerWorth worth = rules::WorthOfTimeLeft(_timeLeft);
    _scoreToWin = worth.score;
    _diamondToWin = worth.diamond;
    if (engine::Text* seconds = textTimeLeft.get()) {
        seconds->text = std::to_string(_scoreToWin);
    }
    const float maxTime = GetCurrentMaxTime();
    UpdateTimeBarFillAmount(maxTime > 0 ? _timeLeft / maxTime : 0.0f);
    if (!configuration->timeSingleTickSound.empty()) {
        if (_timeSingleTickSoundPlayLeft > 0) {
            _timeSingleTickSoundPlayLeft -= engine::Time::deltaTime();
        } else {
            // The ticks quicken through the count-down: 0.5 s apart when it begins, 0.1 s at zero.
            _timeSingleTickSoundPlayLeft =
                _countDownMusicStarted ? _timeLeft / _countDownMusicLength * 0.4f + 0.1f : 1.0f;
            AudioManager::Play(configuration->timeSingleTickSound);
        }
    }
}

void ShortV2GameController::RunTimeIsUpSequence() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->LockGame();
    }
    RecordAnswer(false);
    const auto* configuration = ConfigurationPart<LevelTimerConfiguration>(gameConfiguration);
    StopTickSounds();
    if (configuration != nullptr) {
        PlaySoundIfSet(configuration->timeIsUpSound);
    }
    if (engine::Text* seconds = textTimeLeft.get()) {
        seconds->text = std::to_string(0);
        if (configuration == nullptr || !configuration->applyBlinkEffectForTextTimeLeft) {
            seconds->gameObject()->SetActive(false);
        }
    }
    if (PanelTimeIsUp* panel = panelTimeIsUp.get()) {
        panel->gameObject()->SetActive(true);
        panel->StartTimeIsUpAnimation();
        Invoke(&ShortV2GameController::OnTimeIsUpCompleted,
               panel->GetTimeIsUpTextAnimationDuration() + panel->GetOneLifeGoneAnimationDuration());
    } else {
        OnTimeIsUpCompleted();
    }
    _progressStopped = true;
    _onTextTimeIsUpActive = true;
    Invoke(&ShortV2GameController::OnTextTimeLeftBlinkEffect, _textTimeIsUpBlinkInterval);
}

void ShortV2GameController::OnTimeIsUpCompleted() {
    if (PanelTimeIsUp* panel = panelTimeIsUp.get()) {
        panel->HideTimeIsUpPanel();
    }
    const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(gameConfiguration);
    const PuzzleNotOddObject* sameTemplate =
        configuration != nullptr ? configuration->puzzleNotOddObjectTemplate.get() : nullptr;
    if (sameTemplate != nullptr && sameTemplate->IsOneLifeGoneAnimationIncluded()) {
        OnOneLifeGoneAnimationEnds();
    } else {
        OnOneLifeGone();
    }
}

void ShortV2GameController::OnTextTimeLeftBlinkEffect() {
    if (!_progressStopped || _forceToStopTextTimeBlink) {
        return;
    }
    const bool shown = !_onTextTimeIsUpActive;
    if (engine::GameObject* bar = panelTimeBar.get()) {
        bar->SetActive(shown);
    }
    const auto* configuration = ConfigurationPart<LevelTimerConfiguration>(gameConfiguration);
    if (engine::Text* seconds = textTimeLeft.get();
        seconds != nullptr && configuration != nullptr && configuration->applyBlinkEffectForTextTimeLeft) {
        seconds->gameObject()->SetActive(shown);
    }
    _onTextTimeIsUpActive = !_onTextTimeIsUpActive;
    Invoke(&ShortV2GameController::OnTextTimeLeftBlinkEffect, _textTimeIsUpBlinkInterval);
}

void ShortV2GameController::UpdateTimeBarFillAmount(float fillAmount) {
    if (panelTimeBar == nullptr) {
        return;
    }
    engine::Image* fill = imageTimeBarFill.get();
    if (fill == nullptr) {
        return;
    }
    _timeBarFillAmount = fillAmount;
    engine::RectTransform* rect = fill->transform();
    const engine::Vector2 size = rect->RectSize();
    // The full size was taken once; the bar is wider in a tall window than in a wide one, so it is
    // scaled with the area the fill lies in.
    engine::Vector2 full{_fillRectSizeDeltaOrjX, _fillRectSizeDeltaOrjY};
    const engine::Vector2 area = rect->ParentSize();
    if (timeBarFillSpansItsArea) {
        // The size it was built at belongs to the window shape of the build, which need not be
        // the one it first shows in.
        full = area;
    } else if (_fillAreaSizeAtCapture.x > 0 && _fillAreaSizeAtCapture.y > 0) {
        full.x *= area.x / _fillAreaSizeAtCapture.x;
        full.y *= area.y / _fillAreaSizeAtCapture.y;
    }
    const auto* configuration = ConfigurationPart<LevelTimerConfiguration>(gameConfiguration);
    // One edge of the fill stays where it is: the fill is anchored at that edge and pivots about
    // its centre, so the centre moves by half the size.
    if (configuration != nullptr && configuration->panelTimeBarVertical) {
        rect->SetSize({size.x, full.y * fillAmount});
        rect->anchoredPosition.y = full.y * fillAmount * 0.5f;
    } else {
        rect->SetSize({full.x * fillAmount, size.y});
        rect->anchoredPosition.x = full.x * fillAmount * 0.5f;
    }
}

void ShortV2GameController::StopTickSounds() {
    if (const auto* configuration = ConfigurationPart<LevelTimerConfiguration>(gameConfiguration)) {
        StopSoundIfSet(configuration->timeTickSound);
        StopSoundIfSet(configuration->countDownSound);
    }
}

} // namespace zelvoria
