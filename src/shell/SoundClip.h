#pragma once
// How the game names a sound: what most files need of the configuration, without the configuration.

#include <string>
#include <vector>

namespace zelvoria {

// A sound field holds the clip's name; the audio manager plays by that name and an empty name
// means the sound is skipped.
using SoundClip = std::string;
using SoundPlaylist = std::vector<SoundClip>;

} // namespace zelvoria
