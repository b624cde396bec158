// Building a board: the grid template for the sub-level and the display, the odd place, one tile
// per cell, the colours, and the delayed start of play.

#include <string>

#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "rules/AnswerWorth.h"
#include "rules/RandomIndex.h"
#include "shell/DisplayUtil.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

// Each call makes a fresh draw, which is what lets PlacePuzzleOddObject try again for another
// place.
std::int32_t DrawPlace(std::int32_t n) { return rules::IndexOfDraw(engine::Random::value(), n); }

} // namespace

// The first source that applies wins: the run's board, the level's own time, then the
// configuration. A custom time of 30 beats a general 60, but a custom time of 0 falls back to 60
// even when switched on. EndModeBoard subtracts the time left from this value, so it must stay the
// same for as long as a board is played.
float ShortV2GameController::GetCurrentMaxTime() const {
    if (_modeRun) {
        return _modeBoardSeconds;
    }
    const PuzzleLevel* level = GetCurrentPuzzleLevel();
    if (level != nullptr && level->useCustomMaxTime && level->customMaxTime > 0) {
        return level->customMaxTime;
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    return configuration != nullptr ? configuration->maxTime : 0.0f;
}

// Builds the whole board in one call but does not start play. The clock and the answer's worth are
// set first, then the old board goes, then the new one is filled and coloured before it is made
// active. The game is unlocked later, by StartPreparedLevel.
void ShortV2GameController::PreparePuzzleLevel() {
    const GameConfiguration* configuration = gameConfiguration.get();
    PuzzleLevelData* data = GetCurrentPuzzleLevelData();
    if (configuration == nullptr || data == nullptr || _gamePanel == nullptr) {
        engine::Log::Error("The level screen cannot build a board: configuration, sub-level or game panel missing");
        return;
    }
    const bool animate = configuration->animatePuzzleObjectsOnBegin;
    // Play waits for the tiles to grow in. Without the animation the wait is 0.
    const float startDelay = animate ? configuration->animatePuzzleObjectsOnBeginTransitionDuration : 0.0f;
    // The list refers to tiles of the board about to be destroyed. CreatePuzzleSameObject fills it
    // again.
    puzzleSameObjectsList.clear();
    if (panelTimeBar != nullptr) {
        ColourTimeBar();
    }
    ResetTimerForNewBoard();
    DestroyPreviousBoard();

    // A custom grid needs both the switch and a template. If either is missing this is null, and
    // the screen's own template is used.
    PuzzleObjectsGridLayoutGroup* customTemplate =
        data->useCustomPuzzleObjectsGridLayout ? data->puzzleObjectsGridLayoutGroupTemplate.get() : nullptr;
    PuzzleObjectsGridLayoutGroup* chosen = ChooseGridLayoutGroupTemplate(customTemplate);
    if (chosen == nullptr) {
        engine::Log::Error("The level screen has no grid template for this board");
        return;
    }
    // The board is a copy placed under the game panel. The field set below keeps pointing at the
    // template, not at this copy.
    engine::GameObject* board = engine::Instantiate(chosen->gameObject(), _gamePanel.get());
    _puzzleObjectsGridLayoutGroup = board;
    _currentGridLayoutGroupTemplateToUse = chosen;

    // The count of a custom layout is the custom template's own, not its display variant's.
    const std::int32_t n = customTemplate != nullptr ? customTemplate->puzzleObjectsSize : chosen->puzzleObjectsSize;
    // The statistics count boards by their side; a board that is not square counts as none.
    _boardGridSize = 0;
    // Each turn overwrites the last, so only the largest side that fits decides. For 16 tiles,
    // sides 1 to 3 write 0 and side 4 writes 4; for 12 tiles the last side tried is 3, and 9 is
    // not 12, so 0 remains.
    for (std::int32_t side = 1; side * side <= n; ++side) {
        _boardGridSize = side * side == n ? side : 0;
    }
    // The place is settled before any tile is made, because the tiles are created in order and the
    // odd one must take its turn among them.
    const std::int32_t p = PlacePuzzleOddObject(*data, n);
    engine::Log::Info("puzzleOddObjectIndex: " + std::to_string(p));
    CreatePuzzleObjects(*board, *data, n, p);
    ColourBoard(*board, *data);
    board->SetActive(true);
    // The two delays run independently, so the level text may still be showing when play begins.
    Invoke(&ShortV2GameController::StartPreparedLevel, startDelay);
    Invoke(&ShortV2GameController::HideLevelText, _hideLevelTextDuration);
}

// Sets the clock first, because the worth of an answer at the start is worked out from the time
// left.
void ShortV2GameController::ResetTimerForNewBoard() {
    _timeSingleTickSoundPlayLeft = 0.02f;
    _timeLeft = GetCurrentMaxTime();
    // A tap in the very frame play starts comes before the timer's first frame has priced the
    // answer: it is worth what that frame would have made it, never what the last board left.
    // The play modes keep their clock and lives whatever the levels' setting.
    _relaxed = !_modeRun && PlayModesData::IsRelaxed();
    const rules::AnswerWorth worth = _relaxed ? rules::kRelaxedAnswerWorth : rules::WorthAtBoardStart(_timeLeft);
    _scoreToWin = worth.score;
    _diamondToWin = worth.diamond;
    if (engine::Text* seconds = textTimeLeft.get()) {
        // Relaxed mode has no clock to show.
        seconds->gameObject()->SetActive(!_relaxed);
        // The cast drops the fraction, so 59.9 seconds show as 59.
        seconds->text = std::to_string(static_cast<std::int32_t>(_timeLeft));
        // Keeps the seconds from blinking between boards. StartPreparedLevel takes this back when
        // play begins.
        _forceToStopTextTimeBlink = true;
    }
}

// The old board is removed at once and not at the end of the frame, so that it is gone before the
// new one is placed under the same panel. Before the first board there is nothing to remove.
void ShortV2GameController::DestroyPreviousBoard() {
    if (engine::GameObject* previous = _puzzleObjectsGridLayoutGroup.get()) {
        previous->SetActive(false);
        engine::DestroyImmediate(previous);
        engine::Log::Info("Previous _puzzleObjectsGridLayoutGroup is destroyed");
    }
}

// Starts from the custom template, or else the screen's own, and may swap it for a variant that
// suits the display. The result is null only when neither template is set; a missing variant just
// leaves the starting template in use.
PuzzleObjectsGridLayoutGroup*
ShortV2GameController::ChooseGridLayoutGroupTemplate(PuzzleObjectsGridLayoutGroup* customTemplate) const {
    PuzzleObjectsGridLayoutGroup* chosen =
        customTemplate != nullptr ? customTemplate : puzzleObjectsGridLayoutGroupTemplate.get();
    if (chosen == nullptr) {
        return nullptr;
    }
    // This is only a notice in the log: the template is used all the same.
    if (!chosen->valuesCanBeUsed) {
        engine::Log::Info("!!! PLEASE SET PuzzleObjectsGridLayoutGroup VALUES !!!");
    }
    // At most one replacement: the two shapes exclude each other, and a variant's own variants
    // are never followed.
    if (DisplayUtil::IsMediumAspectRatio() && chosen->mediumAspectRatio != nullptr) {
        return chosen->mediumAspectRatio.get();
    }
    if (DisplayUtil::IsLowAspectRatio() && chosen->lowAspectRatio != nullptr) {
        return chosen->lowAspectRatio.get();
    }
    return chosen;
}

// A fixed place is returned as it stands and is not remembered, so the next random place is
// compared with the last random one, whatever fixed boards came between.
std::int32_t ShortV2GameController::PlacePuzzleOddObject(PuzzleLevelData& data, std::int32_t n) {
    if (!data.placePuzzleOddObjectRandomly) {
        return data.puzzleOddObjectIndex;
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    // Up to three draws: the first that differs from the last random place is taken, the third in
    // any case.
    int tries = configuration != nullptr && configuration->dontPlacePuzzleOddObjectAtSameIndexAtNextGame ? 3 : 1;
    std::int32_t p = 0;
    // With 5 as the last place, draws of 5 and 7 end at 7. Draws of 5, 5 and 5 lower the tries
    // from 3 to 1, and the third 5 is taken. When repeats are allowed, tries starts at 1 and the
    // first draw stands.
    while (true) {
        p = DrawPlace(n);
        if (tries < 2) {
            break;
        }
        --tries;
        if (p != _lastUsedPuzzleOddObjectIndex) {
            break;
        }
    }
    _lastUsedPuzzleOddObjectIndex = p;
    // The drawn place is written back into the sub-level's data, so that whoever reads it there
    // finds the tile's real place. This is why the data is not const here.
    data.puzzleOddObjectIndex = p;
    return p;
}

void ShortV2GameController::CreatePuzzleObjects(engine::GameObject& board, const PuzzleLevelData& data, std::int32_t n,
                                                std::int32_t p) {
    const GameConfiguration* configuration = gameConfiguration.get();
    const bool animate = configuration != nullptr && configuration->animatePuzzleObjectsOnBegin;
    // Cleared first, so that the field does not keep the last board's tile if no odd tile can be
    // made this time.
    _puzzleOddObject = nullptr;
    for (std::int32_t i = 0; i < n; ++i) {
        engine::GameObject* tile = i == p ? CreatePuzzleOddObject(board, data) : CreatePuzzleSameObject(board, data);
        if (tile != nullptr && animate) {
            OnAnimatePuzzleObjectOnBeginRandomly(tile, i, 0.0f);
        }
    }
}

// Besides returning the tile, this keeps it in _puzzleOddObject, through which the answer steps
// reveal it and find its position.
engine::GameObject* ShortV2GameController::CreatePuzzleOddObject(engine::GameObject& board,
                                                                 const PuzzleLevelData& data) {
    const GameConfiguration* configuration = gameConfiguration.get();
    const PuzzleOddObject* oddTemplate =
        configuration != nullptr ? configuration->puzzleOddObjectTemplate.get() : nullptr;
    if (oddTemplate == nullptr) {
        return nullptr;
    }
    PuzzleOddObject* odd = engine::Instantiate(oddTemplate, &board);
    _puzzleOddObject = odd;
    engine::GameObject* tile = odd->gameObject();
    tile->SetActive(true);
    // The marker and the reveal would give the answer away, so both are hidden before play.
    odd->HideImageMarker();
    odd->HideReveal();
    // The switch alone is not enough: with an empty name the template's own marker stays.
    if (data.useCustomPuzzleOddObjectImageMarkerGif && !data.customPuzzleOddObjectImageMarkerGif.empty()) {
        odd->UpdateImageMarkerGif(data.customPuzzleOddObjectImageMarkerGif,
                                  data.customPuzzleOddObjectImageMarkerScaleFactor);
    }
    if (auto* image = tile->GetComponent<engine::Image>()) {
        image->sprite = data.puzzleOddObjectSprite;
    }
    return tile;
}

// Only these tiles enter puzzleSameObjectsList. On a board of 16 with one odd tile it ends up with
// 15 entries.
engine::GameObject* ShortV2GameController::CreatePuzzleSameObject(engine::GameObject& board,
                                                                  const PuzzleLevelData& data) {
    const GameConfiguration* configuration = gameConfiguration.get();
    const PuzzleNotOddObject* sameTemplate =
        configuration != nullptr ? configuration->puzzleNotOddObjectTemplate.get() : nullptr;
    if (sameTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* tile = engine::Instantiate(sameTemplate, &board)->gameObject();
    tile->SetActive(true);
    if (auto* image = tile->GetComponent<engine::Image>()) {
        image->sprite = data.puzzleSameObjectSprite;
    }
    puzzleSameObjectsList.emplace_back(tile);
    return tile;
}

// The two colours follow different orders. On the grid, dark mode wins over a custom colour; on
// the time bar, a custom colour wins over dark mode.
void ShortV2GameController::ColourBoard(engine::GameObject& board, const PuzzleLevelData& data) {
    const GameConfiguration* configuration = gameConfiguration.get();
    if (configuration == nullptr) {
        return;
    }
    if (auto* boardImage = board.GetComponent<engine::Image>()) {
        if (GameDataManager::IsDarkMode()) {
            boardImage->color = configuration->darkModeOnPuzzleObjectsGridColor;
        } else if (data.useCustomPuzzleObjectsGridColor) {
            boardImage->color = data.customPuzzleObjectsGridColor;
        } else {
            boardImage->color = configuration->darkModeOffPuzzleObjectsGridColor;
        }
    }
    // This also takes away the danger colour of the board before.
    if (engine::Image* fill = imageTimeBarFill.get()) {
        if (data.useCustomimageTimeBarFillColor) {
            fill->color = data.customImageTimeBarFillColor;
        } else {
            fill->color = GameDataManager::IsDarkMode() ? configuration->darkModeOnImageTimeBarFillColor
                                                        : configuration->darkModeOffImageTimeBarFillColor;
        }
    }
}

// Lets a tile grow from nothing after a random delay. Delay and growth each take at most half the
// transition: with 0.4 s, a tile waits up to 0.2 s and grows for 0.2 s, so all are full size when
// StartPreparedLevel is due at 0.4 s. An additional duration would go beyond that.
void ShortV2GameController::OnAnimatePuzzleObjectOnBeginRandomly(engine::GameObject* puzzleObject, std::int32_t,
                                                                 float additionalTransitionDuration) {
    if (puzzleObject == nullptr) {
        return;
    }
    const GameConfiguration* configuration = gameConfiguration.get();
    const float transition =
        configuration != nullptr ? configuration->animatePuzzleObjectsOnBeginTransitionDuration : 0.2f;
    engine::RectTransform* rect = puzzleObject->transform();
    // The template's scale must be read before it is set to zero, since it is the size the tile
    // grows back to.
    const engine::Vector3 endScale = rect->localScale;
    rect->localScale = engine::Vector3(0, 0, 0);
    engine::Tweens::Scale(rect, endScale, transition * 0.5f + additionalTransitionDuration)
        .SetDelay(engine::Random::value() * transition * 0.5f);
}

// Clears what the last board left behind. The seconds for the statistics count from here, so the
// tiles' opening animation is not charged to the player. The unlock comes last, when a tap will
// meet a board that is fully reset.
void ShortV2GameController::StartPreparedLevel() {
    _progressStarted = true;
    _boardSeconds = 0;
    _progressStopped = false;
    _forceToStopTextTimeBlink = false;
    _progressInDangerTimeStarted = false;
    _countDownMusicStarted = false;
    if (PanelShowTargetToFind* hint = _panelShowTargetToFind.get()) {
        hint->Reset();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnlockGame();
    }
}

void ShortV2GameController::HideLevelText() {
    if (engine::Text* title = textLevel.get()) {
        title->gameObject()->SetActive(false);
    }
}

} // namespace zelvoria
