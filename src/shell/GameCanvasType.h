#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvoria {

// Which screen SwitchCanvas shows. The values are stored as 32-bit integers.
enum class GameCanvasType : std::int32_t {
    MainMenu = 0,
    GameUI = 1, // the level screen
    GameOverMenu = 2,
    GamePausedMenu = 3,
    LevelCompletedMenu = 4,
    AllLevelsCompletedMenu = 5,
    ExitGameMenu = 6,
    LevelsMenu = 7,
    GameSettingsMenu = 8,
    StoreMenu = 9,
    AboutMenu = 10,      // reached from the settings screen
    HighScoresMenu = 11, // the ten best games, reached from the main menu
    StatisticsMenu = 12, // the player's own statistics, reached from the main menu
    ModesMenu = 13,      // the endless run, the daily challenge and relaxed mode
};

inline constexpr std::array<GameCanvasType, 14> kAllGameCanvasTypes = {
    GameCanvasType::MainMenu,           GameCanvasType::GameUI,
    GameCanvasType::GameOverMenu,       GameCanvasType::GamePausedMenu,
    GameCanvasType::LevelCompletedMenu, GameCanvasType::AllLevelsCompletedMenu,
    GameCanvasType::ExitGameMenu,       GameCanvasType::LevelsMenu,
    GameCanvasType::GameSettingsMenu,   GameCanvasType::StoreMenu,
    GameCanvasType::AboutMenu,          GameCanvasType::HighScoresMenu,
    GameCanvasType::StatisticsMenu,     GameCanvasType::ModesMenu,
};

// The enumerator's own name, as log lines and screenshot files spell it.
[[nodiscard]] std::string_view GameCanvasTypeName(GameCanvasType type);

} // namespace zelvoria
