/*
 * Answers the leave-the-game question: cancel switches back to the main menu, while confirming
 * logs, clicks and calls quitApplication if the scene has set it.
 */
#include "menus/ExitGameMenu.h"

#include "engine/Log.h"
#include "menus/MenuSounds.h"
#include "shell/GameManager.h"

namespace zelvoria {

void ExitGameMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void ExitGameMenu::OnOkClicked() {
    engine::Log::Info("Exiting game...");
    PlayClickSound(gameConfiguration);
    if (quitApplication) {
        quitApplication();
    }
}

} // namespace zelvoria
