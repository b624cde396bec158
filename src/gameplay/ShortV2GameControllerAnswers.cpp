// From a reported answer (or an expired countdown) to the next board: the score or the lost life,
// the interstitial turn, and the advance to the next sub-level, level, end of game or game over.

#include <algorithm>

#include "ads/GoogleAd.h"
#include "data/Counts.h"
#include "data/GameDataManager.h"
#include "data/HighScoreTable.h"
#include "data/PlayerStatistics.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/GameplaySounds.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/score/ScoreManager.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "rules/LevelProgress.h"
#include "rules/Lives.h"
#include "rules/StarRun.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

// An unset icon is skipped, so callers can pass an image reference without checking it first.
void Rewind(const engine::Ref<ImageAnimatedGif>& icon) {
    if (ImageAnimatedGif* gif = icon.get()) {
        gif->StopAnimation();
        gif->ResetAnimationIndex();
    }
}

} // namespace

// Takes the tap on the odd tile. The lock is also the guard against a second tap: once the first
// one has locked the game, further taps return before they are recorded or paid.
// StartPreparedLevel unlocks the game when the next board is ready.
void ShortV2GameController::OnCorrectAnswerPressed() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    StopTickSounds();
    manager->LockGame();
    RecordAnswer(true);
    const GameConfiguration* configuration = gameConfiguration.get();
    const PuzzleOddObject* oddTemplate =
        configuration != nullptr ? configuration->puzzleOddObjectTemplate.get() : nullptr;
    // The reward waits until the tile has played its animation. The length is read from the
    // template, and without one the wait is 0.
    Invoke(&ShortV2GameController::OnIncrementScore,
           oddTemplate != nullptr ? oddTemplate->GetAnimationDuration() : 0.0f);
}

// Pays what _scoreToWin and _diamondToWin hold at this moment. A mode run leaves through
// EndModeBoard before any stored score, diamond or star is touched.
void ShortV2GameController::OnIncrementScore() {
    if (_modeRun) {
        // A run's points are its own, and the next board follows at once.
        EndModeBoard(true);
        return;
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    std::int32_t stars = 0;
    if (!_relaxed) {
        // Relaxed mode earns no stars and leaves the run towards the next one as it stands.
        const std::int32_t remaining = GameDataManager::GetCorrectAnswerRemainingForStarReward();
        // Without a configuration there is no star to pay: the countdown only runs on.
        const rules::StarRunStep run =
            configuration != nullptr
                ? rules::CountCorrectAnswerInARow(remaining, configuration->correctAnswerSequenceForStarReward,
                                                  configuration->starRewardForCorrectAnswerSequence)
                : rules::StarRunStep{0, remaining - 1};
        // Without a configuration, a remaining count of 5 gives 0 stars here and 4 is stored.
        stars = run.starsToAdd;
        GameDataManager::SetCorrectAnswerRemainingForStarReward(run.remaining);
    }
    // An icon moves only if its count went up: with _diamondToWin at 0 the diamond stands still.
    // Both icons are rewound before the next board.
    if (ImageAnimatedGif* diamond = imageDiamond.get(); diamond != nullptr && _diamondToWin >= 1) {
        diamond->StartAnimation();
    }
    if (ImageAnimatedGif* star = imageStar.get(); star != nullptr && stars >= 1) {
        star->StartAnimation();
    }
    // This stays null when the board has no odd tile, for example because its template was not
    // set.
    engine::RectTransform* where = nullptr;
    if (const PuzzleOddObject* odd = _puzzleOddObject.get()) {
        where = odd->transform();
    }
    if (ScoreManager::instance == nullptr) {
        // Without a score manager nothing animates the reward: store it and go on.
        engine::Log::Warning("No ScoreManager in the scene: the reward is stored without its animation");
        // The new score is stored before the table is told, because the table is given the value
        // read back from the store.
        GameDataManager::SetScore(AddToCount(GameDataManager::GetScore(), _scoreToWin));
        HighScoreTable::OnScoreChanged(GameDataManager::GetScore(), GameDataManager::GetLevelIndex());
        GameDataManager::SetDiamond(AddToCount(GameDataManager::GetDiamond(), _diamondToWin));
        GameDataManager::SetStar(AddToCount(GameDataManager::GetStar(), stars));
        // There is no animation to wait for on this path, so the next step is called directly;
        // without the call the board would stay locked.
        OnIncrementScoreAnimationEnds();
        return;
    }
    ScoreManager::incrementScore(where, _scoreToWin, _diamondToWin, stars);
}

// The reward is settled by now. Only the advance to the next board is left, and it may have to
// wait for an interstitial.
void ShortV2GameController::OnIncrementScoreAnimationEnds() {
    TakeInterstitialTurn(CallBackMethodAfterInterstitialAd::OnIncrementScoreAnimationEndsOperationAfterInterstitialAd);
}

// Moves on from a solved board. The pending step is cleared first, so that a later interstitial
// report does not find it and advance a second time.
void ShortV2GameController::OnIncrementScoreAnimationEndsOperationAfterInterstitialAd() {
    _callBackMethodAfterInterstitialAd.reset();
    Rewind(imageDiamond);
    Rewind(imageStar);
    const PuzzleLevel* level = GetCurrentPuzzleLevel();
    const GameConfiguration* configuration = gameConfiguration.get();
    if (level == nullptr || configuration == nullptr) {
        return;
    }
    // Both positions are read before the switch, because its cases overwrite them and still count
    // from the old values.
    const std::int32_t subIndex = GameDataManager::GetLevelSubIndex();
    const std::int32_t levelIndex = GameDataManager::GetLevelIndex();
    GameManager* manager = GameManager::GetInstance();
    switch (rules::WhatFollowsASolvedBoard(subIndex, level->puzzleLevelDataList.size(), levelIndex,
                                           configuration->puzzleLevels.size())) {
    case rules::AfterSolvedBoard::NextSubLevel:
        // The position is stored before OnStartLevel, which would otherwise begin the solved
        // sub-level again. From sub-level 0, 1 is stored.
        GameDataManager::SetLevelSubIndex(subIndex + 1);
        OnStartLevel();
        break;
    case rules::AfterSolvedBoard::LevelCompleted:
        // From level 4, level 5 is stored and reported to the table, and the sub-level goes back
        // to 0. The next board is not started here, since the completed menu takes over.
        GameDataManager::SetLevelIndex(levelIndex + 1);
        HighScoreTable::OnLevelChanged(levelIndex + 1);
        GameDataManager::SetLevelSubIndex(0);
        if (!_relaxed) {
            // A level finished without lives at stake earns none.
            GameDataManager::SetLife(AddToCount(GameDataManager::GetLife(), rules::kLivesForACompletedLevel));
        }
        if (manager != nullptr) {
            manager->SwitchCanvas(GameCanvasType::LevelCompletedMenu);
        }
        break;
    case rules::AfterSolvedBoard::AllLevelsCompleted:
        // Neither position moves and no life is added, so the record stays at the board just
        // solved.
        engine::Log::Info("End of game is reached");
        if (manager != nullptr) {
            manager->SwitchCanvas(GameCanvasType::AllLevelsCompletedMenu);
        }
        break;
    }
}

// Takes a tap on one of the other tiles. The answer is recorded before the relaxed check, so
// misses in relaxed mode count in the statistics too, although the game is not locked and the
// ticking goes on.
void ShortV2GameController::OnWrongAnswerPressed() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->IsGameLocked()) {
        return;
    }
    RecordAnswer(false);
    if (_relaxed) {
        // No lives in relaxed mode: the tile has shown the miss, and the board stays to be searched.
        return;
    }
    StopTickSounds();
    manager->LockGame();
    const GameConfiguration* configuration = gameConfiguration.get();
    const PuzzleNotOddObject* sameTemplate =
        configuration != nullptr ? configuration->puzzleNotOddObjectTemplate.get() : nullptr;
    // Without the template there is no animation length to wait for, so the loss is shown with a
    // wait of 0.
    if (sameTemplate == nullptr) {
        Invoke(&ShortV2GameController::OnOneLifeGone, 0.0f);
        return;
    }
    // The two animations play one after the other: a marker of 0.5 s and a lost life of 1 s make a
    // wait of 1.5 s.
    const float wait =
        sameTemplate->GetImageMarkerAnimationDuration() + sameTemplate->GetOneLifeGoneAnimationDuration();
    // If the tile's own animation already includes the lost life, OnOneLifeGone is skipped, and
    // with it the reveal, the breaking heart and the sound.
    if (sameTemplate->IsOneLifeGoneAnimationIncluded()) {
        Invoke(&ShortV2GameController::OnOneLifeGoneAnimationEnds, wait);
    } else {
        Invoke(&ShortV2GameController::OnOneLifeGone, wait);
    }
}

// Only shows the loss. The life is taken later, after the interstitial turn, or by EndModeBoard in
// a mode run.
void ShortV2GameController::OnOneLifeGone() {
    // A wrong tap and an empty time bar both come here: while the heart breaks, the tile the
    // player missed shows itself.
    if (PuzzleOddObject* odd = _puzzleOddObject.get()) {
        odd->ShowReveal();
    }
    float animation = 0;
    if (ImageAnimatedGif* life = imageLife.get()) {
        // Init comes before the length is read, so that the length is the broken heart's and not
        // that of the picture before it.
        life->Init("Heart-broken", false);
        animation = life->GetAnimationDuration();
        life->StartAnimation();
    }
    if (engine::Text* lives = textLife.get()) {
        // The number is hidden while the heart breaks, and shown again once the new count has been
        // written.
        lives->gameObject()->SetActive(false);
    }
    float sound = 0;
    if (const GameConfiguration* configuration = gameConfiguration.get(); configuration != nullptr) {
        sound = SoundLengthIfSet(configuration->oneLifeGoneSound);
        PlaySoundIfSet(configuration->oneLifeGoneSound);
    }
    // Waits for the longer of the two, with a fifth added to the animation. A heart of 1 s and a
    // sound of 1.5 s wait 1.5 s; with a sound of 1 s the wait is 1.2 s. With neither, it is 0.
    Invoke(&ShortV2GameController::OnOneLifeGoneAnimationEnds, std::max(animation * 1.2f, sound));
}

// A mode run keeps its own lives and has no interstitials, so it does its clearing up here and
// ends the board. The levels do the same clearing up after their interstitial turn.
void ShortV2GameController::OnOneLifeGoneAnimationEnds() {
    if (_modeRun) {
        Rewind(imageLife);
        if (PuzzleOddObject* odd = _puzzleOddObject.get()) {
            odd->HideReveal();
        }
        if (const GameConfiguration* configuration = gameConfiguration.get()) {
            StopSoundIfSet(configuration->timeIsUpSound);
        }
        EndModeBoard(false);
        return;
    }
    TakeInterstitialTurn(CallBackMethodAfterInterstitialAd::OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd);
}

// Takes the life from the record and decides between game over and another board. Neither position
// is changed, so the player meets the same sub-level again.
void ShortV2GameController::OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd() {
    _callBackMethodAfterInterstitialAd.reset();
    const std::int32_t lives = rules::LivesAfterALifeLost(GameDataManager::GetLife());
    GameDataManager::SetLife(lives);
    if (engine::Text* text = textLife.get()) {
        text->text = std::to_string(lives);
        text->gameObject()->SetActive(true);
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    if (configuration != nullptr) {
        // A lost life breaks the run towards the next star: with a sequence of 10 and 4 answers
        // remaining, the count goes back to 10.
        GameDataManager::SetCorrectAnswerRemainingForStarReward(configuration->correctAnswerSequenceForStarReward);
    }
    Rewind(imageLife);
    if (PuzzleOddObject* odd = _puzzleOddObject.get()) {
        // The game over screen may come next, and the board stays built under it.
        odd->HideReveal();
    }
    if (configuration != nullptr) {
        // After an expired countdown this sound may still be playing, and it must not run on into
        // the next board or the game over screen.
        StopSoundIfSet(configuration->timeIsUpSound);
    }
    if (rules::IsGameOver(lives)) {
        if (GameManager* manager = GameManager::GetInstance()) {
            manager->SwitchCanvas(GameCanvasType::GameOverMenu);
        }
        return;
    }
    OnStartLevel();
}

// Boards are filed by their side: a grid of 16 tiles passes 4, and one of 12 passes 0.
void ShortV2GameController::RecordAnswer(bool correct) const {
    PlayerStatistics::RecordAnswer(_boardGridSize, correct, _boardSeconds);
}

// Either runs the next step at once or keeps it until the interstitial reports back. A new kind of
// step needs a branch below and a case in OnResumeGameAfterInterstitialAd; without the branch it
// would run the lost-life step.
void ShortV2GameController::TakeInterstitialTurn(CallBackMethodAfterInterstitialAd next) {
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && manager->IsItTimeToShowInterstitialAdGamePlayedXTimes()) {
        // Stored before the interstitial is asked for, because the report may come back during
        // that very call and would then find nothing to resume.
        _callBackMethodAfterInterstitialAd = next;
        if (manager->googleInterstitialAdPlayedXTimes == nullptr) {
            // A scene without the placement would leave the board waiting for a resume that never
            // comes: it counts as an interstitial that could not be shown.
            engine::Log::Warning("No interstitial placement in the scene: play goes on without it");
            manager->OnResumeInterstitialAd(false);
            return;
        }
        manager->ShowInterstitialAdPlayedXTimes();
        return;
    }
    if (next == CallBackMethodAfterInterstitialAd::OnIncrementScoreAnimationEndsOperationAfterInterstitialAd) {
        OnIncrementScoreAnimationEndsOperationAfterInterstitialAd();
    } else {
        OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd();
    }
}

// Picks up the step that TakeInterstitialTurn kept. With none kept there is nothing to continue,
// and the report is only logged.
void ShortV2GameController::OnResumeGameAfterInterstitialAd() {
    if (!_callBackMethodAfterInterstitialAd) {
        engine::Log::Warning("An interstitial ended that the level screen did not ask for");
        return;
    }
    // Run on a later pass of the frame loop, never inside the placement's report.
    switch (*_callBackMethodAfterInterstitialAd) {
    case CallBackMethodAfterInterstitialAd::OnIncrementScoreAnimationEndsOperationAfterInterstitialAd:
        Invoke(&ShortV2GameController::OnIncrementScoreAnimationEndsOperationAfterInterstitialAd, 0.0f);
        break;
    case CallBackMethodAfterInterstitialAd::OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd:
        Invoke(&ShortV2GameController::OnOneLifeGoneAnimationEndsOperationAfterInterstitialAd, 0.0f);
        break;
    }
}

} // namespace zelvoria
