#include "menus/MenuSounds.h"

#include "audio/AudioManager.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

void PlayClickSound(const GameConfiguration* configuration) {
    if (configuration != nullptr && !configuration->buttonClickedSound.empty()) {
        AudioManager::Play(configuration->buttonClickedSound);
    }
}

void PlayBackSound(const GameConfiguration* configuration) {
    if (configuration != nullptr && !configuration->buttonBackClickedSound.empty()) {
        AudioManager::Play(configuration->buttonBackClickedSound);
    }
}

// The colour animation arrives with the effects; until then a panel never has one.
ColorAnimationPause::ColorAnimationPause(engine::GameObject* panel) : _panel(panel) {}
ColorAnimationPause::~ColorAnimationPause() = default;

} // namespace zelvoria
