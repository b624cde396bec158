// The play modes on the level screen: a run's boards come from the board maker instead of the
// levels, one after another without level breaks or interstitials, scored and counted by the run's
// own rules; the record's score, lives, diamonds and stars are the levels' and stay as they are.

#include <algorithm>
#include <string>

#include "data/PlayModesData.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "shell/GameManager.h"

namespace zelvoria {

void ShortV2GameController::BeginModeRun(PlayMode mode, const CalendarDate& date, std::uint64_t seed) {
    AbandonModeRun();
    if (modeBoards == nullptr) {
        engine::Log::Error("The level screen has no maker of boards for the play modes");
        return;
    }
    if (mode == PlayMode::Endless) {
        _modeRun = ModeRun::Endless();
        PlayModesData::NoteEndlessRun(_modeRun->Tally());
    } else {
        // Only the day's first attempt counts; a replay plays the same boards for practice.
        _modeRun = ModeRun::Daily(date, PlayModesData::CountDailyAttempt(date));
    }
    modeBoards->Begin(mode, date, seed);
}

void ShortV2GameController::AbandonModeRun() {
    if (!_modeRun) {
        return;
    }
    if (_modeRun->Mode() == PlayMode::Endless) {
        PlayModesData::EndEndlessRun();
    }
    _modeRun.reset();
    if (modeBoards != nullptr) {
        modeBoards->End();
    }
}

void ShortV2GameController::TakeModeBoard() {
    const ModeBoard board = modeBoards != nullptr ? modeBoards->Next() : ModeBoard{};
    const auto found = gridTemplates.find(board.gridSize);
    if (board.same == nullptr || board.odd == nullptr || found == gridTemplates.end() || found->second == nullptr) {
        engine::Log::Error("The play mode's next board cannot be shown (grid " + std::to_string(board.gridSize) +
                           "); the run ends here");
        _modeBoardData = {};
        return;
    }
    _modeBoardData = {};
    _modeBoardData.puzzleSameObjectSprite = board.same;
    _modeBoardData.puzzleOddObjectSprite = board.odd;
    _modeBoardData.useCustomPuzzleObjectsGridLayout = true;
    _modeBoardData.puzzleObjectsGridLayoutGroupTemplate = found->second;
    _modeBoardSeconds = board.seconds;
}

void ShortV2GameController::EndModeBoard(bool found) {
    const double seconds = std::max(0.0, double(GetCurrentMaxTime()) - double(_timeLeft));
    _modeRun->EndBoard(found, seconds, found ? _scoreToWin : 0);
    if (_modeRun->Mode() == PlayMode::Endless) {
        PlayModesData::NoteEndlessRun(_modeRun->Tally());
    } else if (_modeRun->IsCounted()) {
        PlayModesData::NoteDailyBoard(_modeRun->Daily().date, _modeRun->Daily().marks.back(), seconds);
    }
    if (engine::Text* score = textScore.get()) {
        score->text = std::to_string(_modeRun->Score());
    }
    if (engine::Text* lives = textLife.get(); lives != nullptr && _modeRun->Mode() == PlayMode::Endless) {
        lives->text = std::to_string(_modeRun->Lives());
        lives->gameObject()->SetActive(true);
    }
    if (_modeRun->IsOver()) {
        FinishModeRun();
        return;
    }
    OnStartLevel();
}

void ShortV2GameController::FinishModeRun() {
    if (_modeRun->Mode() == PlayMode::Endless) {
        PlayModesData::EndEndlessRun();
    }
    _finishedModeRun = std::move(_modeRun);
    _modeRun.reset();
    if (modeBoards != nullptr) {
        modeBoards->End();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchCanvas(GameCanvasType::ModesMenu);
    }
}

} // namespace zelvoria
