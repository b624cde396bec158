#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/GameCanvasController.h"
#include "shell/IPanelConsentForOpenUrlCallbackHandler.h"

namespace zelvoria {

// The first screen and the hub every other menu returns to.
class MainMenuController : public GameCanvasController, public IPanelConsentForOpenUrlCallbackHandler {
public:
    engine::Ref<engine::GameObject> _isNotProdAppNotifiersContainer;
    engine::Ref<engine::GameObject> _buttonIconGroup; // hidden while the consent panel is up

    // First activation: development notices, and the one-time level-index migration.
    void Start() override;
    // Applies the background colour once more in the first frame the menu is visible.
    void Update() override;
    [[nodiscard]] double SecondsUntilOwnWork() const override { return _bgColorAdjustedAtStartUp ? kNoOwnWork : 0; }

    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override;
    void OnPanelConsentForOpenUrlClosed() override;
    // The colour, and the consent panel if it is up for the twin: this screen's buttons stay
    // hidden under it, and closing it brings them back here.
    void OnTakeOverFromTwin(GameCanvasController& twin) override;

    void PerformAdjustBGColor();
    void OnPlayClicked();
    void OnLevelsClicked();
    // The table of the ten best games, with its before-activate call.
    void OnHighScoresClicked();
    // The player's own statistics, with its before-activate call.
    void OnStatisticsClicked();
    // The endless run, the daily challenge and relaxed mode.
    void OnModesClicked();
    void OnSettingssClicked();
    void OnStoreMenuClicked();
    void OnAboutClicked();

private:
    bool _bgColorAdjustedAtStartUp = false;
};

} // namespace zelvoria
