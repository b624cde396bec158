/*
 * Drives the main menu: its button handlers play the click sound and then start a game, switch to
 * another canvas or ask the manager for the consent panel. The button icons are hidden while that
 * panel is up, and OnPanelConsentForOpenUrlClosed brings them back. Activation ends a run of the
 * play modes, repaints the background and starts the menu music. A twin of this screen can take
 * over while the panel is open, and then inherits both the state of the icons and the panel's
 * callback.
 */
#include "menus/MainMenuController.h"

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "gameplay/ShortV2GameController.h"
#include "menus/MenuSounds.h"
#include "menus/ModesMenu.h"
#include "menus/NewGame.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/configuration/LevelBoardConfiguration.h"
#include "shell/configuration/MainMenuConfiguration.h"

namespace zelvoria {

void MainMenuController::Start() {
    GameManager* manager = GameManager::instance;
    // Without a manager the kind of release is unknown, and the notices are hidden just as in a
    // production release.
    if (engine::GameObject* notices = _isNotProdAppNotifiersContainer.get()) {
        notices->SetActive(manager != nullptr && !manager->IsProdRelease());
    }
    const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(gameConfiguration);
    // With no level board configuration the migration is handed a count of 0.
    const auto levelCount =
        configuration != nullptr ? static_cast<std::int32_t>(configuration->puzzleLevels.size()) : 0;
    GameDataManager::RunLevelSizeHalvedRefactor(levelCount);
}

void MainMenuController::Update() {
    // The same flag drives SecondsUntilOwnWork, which answers 0 until this repaint is done and
    // kNoOwnWork afterwards.
    if (!_bgColorAdjustedAtStartUp) {
        PerformAdjustBGColor();
        _bgColorAdjustedAtStartUp = true;
    }
}

void MainMenuController::OnBeforeActivateCanvas() {
    // A run of the play modes left for the main menu is over, an endless one with its score counted.
    if (ShortV2GameController* level = LevelScreen()) {
        level->AbandonModeRun();
    }
    PerformAdjustBGColor();
    if (const auto* menu = GameManager::instance != nullptr
                               ? ConfigurationPart<MainMenuConfiguration>(GameManager::instance->GetGameConfiguration())
                               : nullptr) {
        AudioManager::PlayBackgroundPlaylist(menu->mainBackgroundMusicPlaylist);
    }
}

void MainMenuController::PerformAdjustBGColor() {
    // A colour-cycling animation on the panel is stopped around the repaint and restarted after
    // it, so it starts again from the new colour.
    ColorAnimationPause pause(canvasPanel.get());
    // The pause has to be a named local: its destructor restarts the animation at the closing
    // brace, after this call. An unnamed temporary would be gone before the repaint.
    AdjustBGColor();
}

void MainMenuController::OnBackButtonPressed() {
    GameManager* manager = GameManager::instance;
    if (manager == nullptr) {
        return;
    }
    // An open consent panel takes the back press first. ClosePanel does not tell the handler, so
    // the callback is called by hand; without it the icons would stay hidden. The press ends
    // there, with no back sound and no exit menu.
    IConsentPanel* panel = manager->GetPanelConsentForOpenUrl();
    if (panel != nullptr && panel->IsPanelDisplaying()) {
        panel->ClosePanel();
        OnPanelConsentForOpenUrlClosed();
        return;
    }
    PlayBackSound(gameConfiguration);
    manager->SwitchCanvas(GameCanvasType::ExitGameMenu, true);
}

void MainMenuController::OnTakeOverFromTwin(GameCanvasController& twin) {
    PerformAdjustBGColor();
    // A twin of another class has no icon group to copy, so for it the takeover ends with the
    // colour.
    auto* other = dynamic_cast<MainMenuController*>(&twin);
    if (other == nullptr) {
        return;
    }
    engine::GameObject* group = _buttonIconGroup.get();
    engine::GameObject* otherGroup = other->_buttonIconGroup.get();
    if (group != nullptr && otherGroup != nullptr) {
        // Icons hidden for the panel on the other screen become hidden here too. The other
        // screen's own are shown again, because the close will no longer be reported to it.
        group->SetActive(otherGroup->activeSelf());
        otherGroup->SetActive(true);
    }
    if (GameManager* manager = GameManager::instance) {
        if (auto* panel = dynamic_cast<PanelConsentForOpenUrl*>(manager->GetPanelConsentForOpenUrl())) {
            // The panel swaps its handler only if that is still the other screen, so a panel
            // opened from elsewhere keeps reporting to its own opener.
            panel->ReplaceCallbackHandler(other, this);
        }
    }
}

void MainMenuController::OnPanelConsentForOpenUrlClosed() {
    if (engine::GameObject* group = _buttonIconGroup.get()) {
        group->SetActive(true);
    }
}

void MainMenuController::OnPlayClicked() {
    PlayClickSound(gameConfiguration);
    // StartNewGame also switches to the level screen, so no SwitchCanvas follows here.
    StartNewGame(gameConfiguration);
}

void MainMenuController::OnLevelsClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::LevelsMenu, true);
    }
}

void MainMenuController::OnHighScoresClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::HighScoresMenu, true);
    }
}

void MainMenuController::OnStatisticsClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::StatisticsMenu, true);
    }
}

void MainMenuController::OnModesClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::ModesMenu, true);
    }
}

void MainMenuController::OnSettingssClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameSettingsMenu, true);
    }
}

void MainMenuController::OnStoreMenuClicked() {
    PlayClickSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::StoreMenu, true);
    }
}

void MainMenuController::OnAboutClicked() {
    PlayClickSound(gameConfiguration);
    if (engine::GameObject* group = _buttonIconGroup.get()) {
        group->SetActive(false);
    }
    const auto* configuration = ConfigurationPart<MainMenuConfiguration>(gameConfiguration);
    // Passing this screen as the handler lets the panel report its close, which shows the icons
    // hidden above again.
    if (GameManager::instance != nullptr && configuration != nullptr) {
        GameManager::instance->DisplayConsentForOpenUrl(configuration->urlDescriptionForWebsiteUrl,
                                                        configuration->websiteUrl, this);
    }
}

} // namespace zelvoria
