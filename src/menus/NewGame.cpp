#include "menus/NewGame.h"

#include "data/GameDataManager.h"
#include "data/HighScoreTable.h"
#include "gameplay/ShortV2GameController.h"
#include "menus/ModesMenu.h"
#include "rules/Lives.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

void StartNewGame(const GameConfiguration* configuration) {
    // The levels again: a run of the play modes still open is over.
    if (ShortV2GameController* level = LevelScreen()) {
        level->AbandonModeRun();
    }
    GameDataManager::SetLife(rules::kLivesOfANewGame);
    GameDataManager::SetScore(0);
    HighScoreTable::OnScoreChanged(0, GameDataManager::GetLevelIndex());
    GameDataManager::SetLevelSubIndex(0);
    if (configuration != nullptr) {
        GameDataManager::SetCorrectAnswerRemainingForStarReward(configuration->correctAnswerSequenceForStarReward);
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

} // namespace zelvoria
