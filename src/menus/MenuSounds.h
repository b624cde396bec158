#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace zelvoria {

class GameConfiguration;

// "Plays the click sound": buttonClickedSound through the audio manager, when one is set.
void PlayClickSound(const GameConfiguration* configuration);
// "Plays the back sound": buttonBackClickedSound likewise.
void PlayBackSound(const GameConfiguration* configuration);
// The same from a screen's reference to the configuration.
void PlayClickSound(const engine::Ref<GameConfiguration>& configuration);
void PlayBackSound(const engine::Ref<GameConfiguration>& configuration);
// Any configured sound by its clip's name; an unset sound is skipped.
void PlaySoundIfSet(const std::string& clip);
void StopSoundIfSet(const std::string& clip);

// Stops the colour-cycling animation on a panel (if it has one) for as long as this lives, and
// restarts it, with its colours reset, when it goes.
class ColorAnimationPause {
public:
    explicit ColorAnimationPause(engine::GameObject* panel);
    ~ColorAnimationPause();
    ColorAnimationPause(const ColorAnimationPause&) = delete;
    ColorAnimationPause& operator=(const ColorAnimationPause&) = delete;

private:
    engine::GameObject* _panel = nullptr;
    bool _hadAnimation = false;
};

} // namespace zelvoria
