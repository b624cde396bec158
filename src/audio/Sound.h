#pragma once

#include <memory>
#include <string>

#include "platform/audio/IAudioSource.h"

namespace zelvoria {

// One playable clip of the audio manager's tables, set in the scene. Clips are known by name: the
// audio manager finds the clip's data on its audio device, or loads it from the packaged sounds
// folder, at creation. Nothing is set by default (all numbers 0); the scene gives every value.
struct Sound {
    // The lookup key; at creation it becomes the clip's name, so the key is always the clip's name.
    std::string name;
    // The clip's name.
    std::string clip;
    // The entry's own volume; the source's volume is this times the current global scale.
    float volume = 0;
    float pitch = 0;
    // Playback position, in seconds, given to the source at creation.
    float startAt = 0;
    bool loop = false;
    // Made at creation, one per entry, and owned by the audio manager (shared by copies of the entry).
    std::shared_ptr<platform::IAudioSource> source;
};

} // namespace zelvoria
