/*
 * Plays its sound while the game is paused and leads back to the level or to the main menu.
 * Continuing tells the level screen to resume first and then switches to it.
 */
#include "menus/GamePausedMenu.h"

#include "menus/MenuSounds.h"
#include "shell/GameConfiguration.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

void GamePausedMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        PlaySoundIfSet(configuration->snooringSound);
    }
}

void GamePausedMenu::OnBeforeDeactivateCanvas() {
    if (const GameConfiguration* configuration = gameConfiguration.get()) {
        StopSoundIfSet(configuration->snooringSound);
    }
}

void GamePausedMenu::OnContiuneGameClicked() {
    const GameConfiguration* configuration = gameConfiguration.get();
    if (configuration != nullptr) {
        StopSoundIfSet(configuration->snooringSound);
    }
    PlayClickSound(configuration);
    GameManager* manager = GameManager::instance;
    if (manager == nullptr) {
        return;
    }
    // The cast checks that the canvas really is a level screen. If it is not, or there is none,
    // the resume call is skipped and the switch below is still requested.
    if (auto* level = dynamic_cast<GameLevelCanvasController*>(manager->GetCanvas(GameCanvasType::GameUI))) {
        level->OnResumeGame();
    }
    manager->SwitchCanvas(GameCanvasType::GameUI, false);
}

void GamePausedMenu::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration.get());
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

} // namespace zelvoria
