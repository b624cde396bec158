/*
 * Ties each screen type to the function that builds it and, for the main, levels and about menus,
 * to a second builder for low-aspect-ratio windows.
 */
#include "scene/ScreenRegistry.h"

#include "scene/gameplay/LevelScreens.h"
#include "scene/menus/MenuScreens.h"

namespace zelvoria {

const std::vector<ScreenEntry>& RegisteredScreens() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good and later calls share one table. A null last field means the screen has no twin, so
    // check it before calling.
    static const std::vector<ScreenEntry> screens = {
        {GameCanvasType::MainMenu, &BuildMainMenu, &BuildMainMenu4LowAspectRatio},
        {GameCanvasType::GameUI, &BuildLevelScreen, nullptr},
        {GameCanvasType::GameOverMenu, &BuildGameOverMenu, nullptr},
        {GameCanvasType::GamePausedMenu, &BuildGamePausedMenu, nullptr},
        {GameCanvasType::LevelCompletedMenu, &BuildLevelCompletedMenu, nullptr},
        {GameCanvasType::AllLevelsCompletedMenu, &BuildAllLevelsCompletedMenu, nullptr},
        {GameCanvasType::ExitGameMenu, &BuildExitGameMenu, nullptr},
        {GameCanvasType::LevelsMenu, &BuildLevelsMenu, &BuildLevelsMenu4LowAspectRatio},
        {GameCanvasType::GameSettingsMenu, &BuildGameSettingsMenu, nullptr},
        {GameCanvasType::StoreMenu, &BuildStoreMenu, nullptr},
        {GameCanvasType::AboutMenu, &BuildAboutMenu, &BuildAboutMenu4LowAspectRatio},
        {GameCanvasType::HighScoresMenu, &BuildHighScoresMenu, nullptr},
        {GameCanvasType::StatisticsMenu, &BuildStatisticsMenu, nullptr},
        {GameCanvasType::ModesMenu, &BuildModesMenu, nullptr},
    };
    return screens;
}

} // namespace zelvoria
