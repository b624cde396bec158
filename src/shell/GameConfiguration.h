#pragma once

#include "engine/Component.h"
#include "shell/configuration/AboutMenuConfiguration.h"
#include "shell/configuration/AllLevelsCompletedMenuConfiguration.h"
#include "shell/configuration/GameOverMenuConfiguration.h"
#include "shell/configuration/GamePausedMenuConfiguration.h"
#include "shell/configuration/HintConfiguration.h"
#include "shell/configuration/LevelBoardConfiguration.h"
#include "shell/configuration/LevelCompletedMenuConfiguration.h"
#include "shell/configuration/LevelTimerConfiguration.h"
#include "shell/configuration/MainMenuConfiguration.h"
#include "shell/configuration/MenuSoundsConfiguration.h"
#include "shell/configuration/RewardedAdConfiguration.h"
#include "shell/configuration/ScreenColorsConfiguration.h"
#include "shell/configuration/SettingsMenuConfiguration.h"
#include "shell/configuration/ShareConfiguration.h"
#include "shell/configuration/StarRewardConfiguration.h"

namespace zelvoria {

// The design-time settings of the whole game. Set by the scene from content/configuration.json;
// nothing writes to it while the game runs. Each screen's settings are a part of their own
// (shell/configuration/), which a file that reads only them includes alone and reaches through
// ConfigurationPart (shell/ConfigurationPart.h): changing one screen's part then recompiles that
// screen and the few files that need the whole, not the whole game.
class GameConfiguration : public engine::Component,
                          public MainMenuConfiguration,
                          public SettingsMenuConfiguration,
                          public AboutMenuConfiguration,
                          public ShareConfiguration,
                          public MenuSoundsConfiguration,
                          public RewardedAdConfiguration,
                          public GameOverMenuConfiguration,
                          public LevelCompletedMenuConfiguration,
                          public AllLevelsCompletedMenuConfiguration,
                          public GamePausedMenuConfiguration,
                          public HintConfiguration,
                          public StarRewardConfiguration,
                          public LevelTimerConfiguration,
                          public LevelBoardConfiguration,
                          public ScreenColorsConfiguration {};

} // namespace zelvoria
