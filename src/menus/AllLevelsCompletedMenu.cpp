/*
 * Shows the closing screen with its sounds and two scores, and offers three ways on. The sounds
 * start when the canvas is about to appear and are stopped when it is about to go. Going to the
 * main menu and replaying both reset the stored level index first; the endless run is handed over
 * to ModesMenu.
 */
#include "menus/AllLevelsCompletedMenu.h"

#include <string>

#include "data/GameDataManager.h"
#include "engine/Text.h"
#include "menus/MenuSounds.h"
#include "menus/ModesMenu.h"
#include "menus/NewGame.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "shell/configuration/AllLevelsCompletedMenuConfiguration.h"

namespace zelvoria {

void AllLevelsCompletedMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const auto* configuration = ConfigurationPart<AllLevelsCompletedMenuConfiguration>(gameConfiguration)) {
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

// Stops the same two sounds that activation started, so neither plays on under the next canvas.
void AllLevelsCompletedMenu::OnBeforeDeactivateCanvas() {
    if (const auto* configuration = ConfigurationPart<AllLevelsCompletedMenuConfiguration>(gameConfiguration)) {
        StopSoundIfSet(configuration->allLevelsCompletedSound);
        StopSoundIfSet(configuration->collisionSound);
    }
}

void AllLevelsCompletedMenu::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration);
    // Reset before the switch, so that the menu's activation already finds the first level; it
    // happens even when there is no manager to switch canvases.
    GameDataManager::SetLevelIndex(0);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

void AllLevelsCompletedMenu::OnReplayClicked() {
    PlayClickSound(gameConfiguration);
    // StartNewGame is not given a level, so the index has to be stored before the call.
    GameDataManager::SetLevelIndex(0);
    StartNewGame(gameConfiguration);
}

void AllLevelsCompletedMenu::OnEndlessClicked() { ModesMenu::StartEndlessRun(gameConfiguration.get()); }

} // namespace zelvoria
