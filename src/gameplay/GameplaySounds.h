#pragma once
// A sound field that is not set means the sound is skipped: every call of the level screen goes
// through these.

#include "audio/AudioManager.h"
#include "shell/SoundClip.h"

namespace zelvoria {

inline void PlaySoundIfSet(const SoundClip& sound) {
    if (!sound.empty()) {
        AudioManager::Play(sound);
    }
}

inline void StopSoundIfSet(const SoundClip& sound) {
    if (!sound.empty()) {
        AudioManager::Stop(sound);
    }
}

// Pauses a sounding sound, resumes a paused one.
inline void PauseSoundIfSet(const SoundClip& sound) {
    if (!sound.empty()) {
        AudioManager::Pause(sound);
    }
}

inline float SoundLengthIfSet(const SoundClip& sound) { return sound.empty() ? 0.0f : AudioManager::GetLength(sound); }

} // namespace zelvoria
