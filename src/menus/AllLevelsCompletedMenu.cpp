#include "menus/AllLevelsCompletedMenu.h"

#include <string>

#include "data/GameDataManager.h"
#include "engine/Text.h"
#include "menus/MenuSounds.h"
#include "menus/ModesMenu.h"
#include "menus/NewGame.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

void AllLevelsCompletedMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PlaySoundIfSet(configuration->allLevelsCompletedSound);
        PlaySoundIfSet(configuration->collisionSound);
    }
    if (engine::Text* score = _textYourScore.get()) {
        score->text = std::to_string(GameDataManager::GetScore());
    }
    if (engine::Text* best = _textHighestScore.get()) {
        best->text = std::to_string(GameDataManager::GetHighestScore());
    }
}

void AllLevelsCompletedMenu::OnBeforeDeactivateCanvas() {
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        StopSoundIfSet(configuration->allLevelsCompletedSound);
        StopSoundIfSet(configuration->collisionSound);
    }
}

void AllLevelsCompletedMenu::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration.get());
    GameDataManager::SetLevelIndex(0);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

void AllLevelsCompletedMenu::OnReplayClicked() {
    PlayClickSound(gameConfiguration.get());
    GameDataManager::SetLevelIndex(0);
    StartNewGame(gameConfiguration.get());
}

void AllLevelsCompletedMenu::OnEndlessClicked() { ModesMenu::StartEndlessRun(gameConfiguration.get()); }

} // namespace zelvoria
