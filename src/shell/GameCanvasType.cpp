/*
 * Maps each screen type to its enumerator's spelling, as views of string literals that stay valid
 * for the whole run.
 */
#include "shell/GameCanvasType.h"

namespace zelvoria {

std::string_view GameCanvasTypeName(GameCanvasType type) {
    // Without a default label, a compiler that checks switches over enums can point out an
    // enumerator added without a name.
    switch (type) {
    case GameCanvasType::MainMenu: return "MainMenu";
    case GameCanvasType::GameUI: return "GameUI";
    case GameCanvasType::GameOverMenu: return "GameOverMenu";
    case GameCanvasType::GamePausedMenu: return "GamePausedMenu";
    case GameCanvasType::LevelCompletedMenu: return "LevelCompletedMenu";
    case GameCanvasType::AllLevelsCompletedMenu: return "AllLevelsCompletedMenu";
    case GameCanvasType::ExitGameMenu: return "ExitGameMenu";
    case GameCanvasType::LevelsMenu: return "LevelsMenu";
    case GameCanvasType::GameSettingsMenu: return "GameSettingsMenu";
    case GameCanvasType::StoreMenu: return "StoreMenu";
    case GameCanvasType::AboutMenu: return "AboutMenu";
    case GameCanvasType::HighScoresMenu: return "HighScoresMenu";
    case GameCanvasType::StatisticsMenu: return "StatisticsMenu";
    case GameCanvasType::ModesMenu: return "ModesMenu";
    }
    // Reached only by a value outside the enumerators, such as 14 cast to the type.
    return "Unknown";
}

} // namespace zelvoria
