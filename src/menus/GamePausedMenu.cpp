/*
 * Plays a sound while the game is paused and offers the way back into the level or out to the main
 * menu. The back and pause keys take the same path as the continue button.
 */
#include "menus/GamePausedMenu.h"

#include "menus/MenuSounds.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameLevelCanvasController.h"
#include "shell/GameManager.h"
#include "shell/configuration/GamePausedMenuConfiguration.h"

namespace zelvoria {

void GamePausedMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    if (const auto* configuration = ConfigurationPart<GamePausedMenuConfiguration>(gameConfiguration)) {
        PlaySoundIfSet(configuration->snooringSound);
    }
}

void GamePausedMenu::OnBeforeDeactivateCanvas() {
    if (const auto* configuration = ConfigurationPart<GamePausedMenuConfiguration>(gameConfiguration)) {
        StopSoundIfSet(configuration->snooringSound);
    }
}

void GamePausedMenu::OnContiuneGameClicked() {
    const auto* configuration = ConfigurationPart<GamePausedMenuConfiguration>(gameConfiguration);
    if (configuration != nullptr) {
        // Stops the snoring before the click sound starts.
        StopSoundIfSet(configuration->snooringSound);
    }
    PlayClickSound(gameConfiguration);
    GameManager* manager = GameManager::instance;
    if (manager == nullptr) {
        return;
    }
    // The level is told to resume before its screen is switched in. The cast gives null when the
    // game screen is absent or of another type, and then only the switch takes place.
    if (auto* level = dynamic_cast<GameLevelCanvasController*>(manager->GetCanvas(GameCanvasType::GameUI))) {
        level->OnResumeGame();
    }
    manager->SwitchCanvas(GameCanvasType::GameUI, false);
}

void GamePausedMenu::OnMainMenuClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        // Unlike continuing, leaving passes true, so the main menu is activated afresh.
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, true);
    }
}

} // namespace zelvoria
