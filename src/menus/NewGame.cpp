/*
 * Resets the stored game and opens the level screen. Both overloads fetch the star reward part of
 * the configuration and pass it to StartNewGameWith, which does the work. The level index is left
 * alone, so play resumes at the stored level, and the canvas switch comes last, once the new state
 * is stored.
 */
#include "menus/NewGame.h"

#include "data/GameDataManager.h"
#include "data/HighScoreTable.h"
#include "gameplay/ShortV2GameController.h"
#include "menus/ModesMenu.h"
#include "rules/Lives.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/StarRewardConfiguration.h"

namespace zelvoria {

namespace {

void StartNewGameWith(const StarRewardConfiguration* stars) {
    // The levels again: a run of the play modes still open is over.
    if (ShortV2GameController* level = LevelScreen()) {
        level->AbandonModeRun();
    }
    GameDataManager::SetLife(rules::kLivesOfANewGame);
    GameDataManager::SetScore(0);
    HighScoreTable::OnScoreChanged(0, GameDataManager::GetLevelIndex());
    GameDataManager::SetLevelSubIndex(0);
    // Without this configuration part the stored count towards the next star stays as it was.
    if (stars != nullptr) {
        GameDataManager::SetCorrectAnswerRemainingForStarReward(stars->correctAnswerSequenceForStarReward);
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

} // namespace

void StartNewGame(const GameConfiguration* configuration) {
    StartNewGameWith(ConfigurationPart<StarRewardConfiguration>(configuration));
}

void StartNewGame(const engine::Ref<GameConfiguration>& configuration) {
    StartNewGameWith(ConfigurationPart<StarRewardConfiguration>(configuration));
}

} // namespace zelvoria
