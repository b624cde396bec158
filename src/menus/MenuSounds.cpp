/*
 * Plays the configured menu sounds and pauses a panel's colour animation for the length of a
 * scope. The click and back functions look up the sounds part of the configuration and hand the
 * clip name to PlaySoundIfSet, so a missing part or an empty name ends in silence.
 * ColorAnimationPause stops the animation when built and restarts it when destroyed.
 */
#include "menus/MenuSounds.h"

#include "audio/AudioManager.h"
#include "effects/ImageColorAnimation.h"
#include "engine/GameObject.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/MenuSoundsConfiguration.h"

namespace zelvoria {

void PlayClickSound(const GameConfiguration* configuration) {
    if (const auto* sounds = ConfigurationPart<MenuSoundsConfiguration>(configuration)) {
        PlaySoundIfSet(sounds->buttonClickedSound);
    }
}

void PlayBackSound(const GameConfiguration* configuration) {
    if (const auto* sounds = ConfigurationPart<MenuSoundsConfiguration>(configuration)) {
        PlaySoundIfSet(sounds->buttonBackClickedSound);
    }
}

void PlayClickSound(const engine::Ref<GameConfiguration>& configuration) {
    if (const auto* sounds = ConfigurationPart<MenuSoundsConfiguration>(configuration)) {
        PlaySoundIfSet(sounds->buttonClickedSound);
    }
}

void PlayBackSound(const engine::Ref<GameConfiguration>& configuration) {
    if (const auto* sounds = ConfigurationPart<MenuSoundsConfiguration>(configuration)) {
        PlaySoundIfSet(sounds->buttonBackClickedSound);
    }
}

void PlaySoundIfSet(const std::string& clip) {
    if (!clip.empty()) {
        AudioManager::Play(clip);
    }
}

void StopSoundIfSet(const std::string& clip) {
    if (!clip.empty()) {
        AudioManager::Stop(clip);
    }
}

ColorAnimationPause::ColorAnimationPause(engine::GameObject* panel) : _panel(panel) {
    if (auto* animation = _panel != nullptr ? _panel->GetComponent<ImageColorAnimation>() : nullptr) {
        animation->SetProcessing(false);
        // Remembered so that the destructor restarts only what was stopped here. The panel is kept
        // as a plain pointer and has to outlive this object.
        _hadAnimation = true;
    }
}

ColorAnimationPause::~ColorAnimationPause() {
    // The panel may have lost its animation in between; only a present one is restarted.
    if (!_hadAnimation || _panel == nullptr) {
        return;
    }
    // Looked up afresh, since a pointer kept from the constructor could dangle if the component
    // had been removed.
    if (auto* animation = _panel->GetComponent<ImageColorAnimation>()) {
        animation->SetProcessing(true);
    }
}

} // namespace zelvoria
