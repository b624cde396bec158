/*
 * Works out whether the game should be dark from the player's choice and the desktop's last
 * report, stores the result and recolours the screens it affects. Start applies the choice once
 * and then watches the desktop, and each report updates _desktopDark and goes through ApplyChoice
 * again. When the outcome equals the stored dark mode, nothing is repainted.
 */
#include "menus/ColorSchemeFollower.h"

#include "data/GameDataManager.h"
#include "data/PlayerSettings.h"
#include "engine/Ref.h"
#include "menus/GameSettingsMenu.h"
#include "menus/MainMenuController.h"
#include "shell/GameManager.h"

namespace zelvoria {

void ColorSchemeFollower::Start() {
    ApplyChoice();
    if (appearance != nullptr) {
        // The report comes through the main-thread queue, perhaps after this component is gone.
        appearance->Watch([self = engine::Ref<ColorSchemeFollower>(this)](platform::DesktopColorScheme scheme) {
            if (ColorSchemeFollower* follower = self.get()) {
                follower->OnDesktopColorScheme(scheme);
            }
        });
    }
}

void ColorSchemeFollower::OnDesktopColorScheme(platform::DesktopColorScheme scheme) {
    _desktopDark = scheme == platform::DesktopColorScheme::Dark;
    ApplyChoice();
}

void ColorSchemeFollower::ApplyChoice() {
    const ColorSchemeChoice choice = PlayerSettings::GetColorSchemeChoice();
    // The desktop's report counts only under System: with Light chosen, a dark desktop still gives
    // false.
    const bool dark = choice == ColorSchemeChoice::Dark || (choice == ColorSchemeChoice::System && _desktopDark);
    if (dark == GameDataManager::IsDarkMode()) {
        return;
    }
    GameDataManager::SetDarkMode(dark);
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    GameCanvasController* active = manager->GetLastActiveCanvas();
    for (const auto& entry : manager->canvasControllerList) {
        GameCanvasController* screen = entry.get();
        // Each screen is visited with its low-aspect-ratio shape. The main menu and settings are
        // repainted even when not active, other screens only when active. Null shapes fail both
        // casts and the last test.
        for (GameCanvasController* shape :
             {screen, screen != nullptr ? screen->canvas4LowAspectRatio.get() : nullptr}) {
            if (auto* mainMenu = dynamic_cast<MainMenuController*>(shape)) {
                mainMenu->PerformAdjustBGColor();
            } else if (auto* settings = dynamic_cast<GameSettingsMenu*>(shape)) {
                settings->ShowColorScheme();
            } else if (shape != nullptr && shape == active) {
                shape->AdjustBGColor();
            }
        }
    }
}

} // namespace zelvoria
