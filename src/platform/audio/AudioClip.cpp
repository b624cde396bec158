/*
 * Stores a clip's name and length, turning a negative length into 0.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : _name(std::move(name)), _length(std::max(lengthSeconds, 0.0f)) {}

} // namespace platform
