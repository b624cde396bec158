/*
 * Defines both forms of ConfigurationPart and instantiates them for the listed parts, so that
 * callers can link against them while seeing only a forward declaration of the whole
 * configuration.
 */
#include "shell/GameConfiguration.h"

#include "shell/ConfigurationPart.h"

namespace zelvoria {

template <class Part>
const Part* ConfigurationPart(const GameConfiguration* configuration) {
    // The conversion to a base class needs the complete type, which is why the body lives here. A
    // null pointer stays null, and the result points into the configuration itself, not to a copy.
    return configuration;
}

template <class Part>
const Part* ConfigurationPart(const engine::Ref<GameConfiguration>& configuration) {
    return ConfigurationPart<Part>(configuration.get());
}

// Both overloads are instantiated together; a part absent from the list below compiles in its
// callers but fails to link.
#define ZELVORIA_CONFIGURATION_PART(Part)                                                                              \
    template const Part* ConfigurationPart<Part>(const engine::Ref<GameConfiguration>&);                               \
    template const Part* ConfigurationPart<Part>(const GameConfiguration*);

ZELVORIA_CONFIGURATION_PART(MainMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(SettingsMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(AboutMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(ShareConfiguration)
ZELVORIA_CONFIGURATION_PART(MenuSoundsConfiguration)
ZELVORIA_CONFIGURATION_PART(RewardedAdConfiguration)
ZELVORIA_CONFIGURATION_PART(GameOverMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(LevelCompletedMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(AllLevelsCompletedMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(GamePausedMenuConfiguration)
ZELVORIA_CONFIGURATION_PART(HintConfiguration)
ZELVORIA_CONFIGURATION_PART(StarRewardConfiguration)
ZELVORIA_CONFIGURATION_PART(LevelTimerConfiguration)
ZELVORIA_CONFIGURATION_PART(LevelBoardConfiguration)
ZELVORIA_CONFIGURATION_PART(ScreenColorsConfiguration)

} // namespace zelvoria
