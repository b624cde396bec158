/*
 * Picks between a screen and its twin for wide windows, and paints the background for the colour
 * scheme. GetCanvasForWindowShape only decides; GetCanvas4CurrentAspectRatio follows that decision
 * and also hides the twin when this screen wins.
 */
#include "shell/GameCanvasController.h"

#include "data/GameDataManager.h"
#include "engine/Image.h"
#include "shell/ConfigurationPart.h"
#include "shell/DisplayUtil.h"
#include "shell/configuration/ScreenColorsConfiguration.h"

namespace zelvoria {

void GameCanvasController::OnTakeOverFromTwin(GameCanvasController& /*twin*/) { AdjustBGColor(); }

GameCanvasController* GameCanvasController::GetCanvasForWindowShape() {
    GameCanvasController* twin = canvas4LowAspectRatio.get();
    // A screen marked as the low-ratio one answers with itself, as does one without a twin. At
    // 1000 × 800 the twin is chosen; 600 × 900 is also a low ratio (1.5) but taller than wide, so
    // this screen stays.
    if (DisplayUtil::IsWideLayout() && !isCanvas4LowAspectRatio && twin != nullptr) {
        return twin;
    }
    return this;
}

GameCanvasController* GameCanvasController::GetCanvas4CurrentAspectRatio() {
    GameCanvasController* twin = canvas4LowAspectRatio.get();
    if (GetCanvasForWindowShape() == twin && twin != nullptr) {
        return twin;
    }
    if (twin != nullptr) {
        // Never leave the twin showing beside the screen that replaces it.
        twin->gameObject()->SetActive(false);
    }
    return this;
}

void GameCanvasController::AdjustBGColor() {
    engine::GameObject* panel = canvasPanel.get();
    if (panel == nullptr) {
        return;
    }
    auto* image = panel->GetComponent<engine::Image>();
    const auto* configuration = ConfigurationPart<ScreenColorsConfiguration>(gameConfiguration);
    if (image == nullptr || configuration == nullptr) {
        return;
    }
    // Dark mode is tested first, so a screen's custom colour replaces only the light background.
    if (GameDataManager::IsDarkMode()) {
        image->color = configuration->darkModeOnMainBGColor;
    } else if (useCustomdarkModeOffBGColor) {
        image->color = darkModeOffCustomBGColor;
    } else {
        image->color = configuration->darkModeOffMainBGColor;
    }
}

} // namespace zelvoria
