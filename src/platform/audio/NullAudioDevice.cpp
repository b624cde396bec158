/*
 * Stands in for a sound card by moving time by hand: Advance passes each step to the sources
 * listed in the registry, which the device shares with the sources it creates.
 */
#include "platform/audio/NullAudioDevice.h"

#include <optional>

#include "platform/audio/SoundFile.h"

namespace platform {

NullAudioDevice::NullAudioDevice() : _registry(std::make_shared<NullAudioRegistry>()) {}

AudioClipPtr NullAudioDevice::LoadClip(const std::string& name, const std::filesystem::path& file) {
    // Only the length is read. On failure an older clip of this name stays in place.
    const std::optional<float> length = SoundFile::ReadLength(file);
    if (!length) {
        return nullptr;
    }
    return AddClip(name, *length);
}

AudioClipPtr NullAudioDevice::FindClip(std::string_view name) const {
    const auto found = _clips.find(name);
    return found != _clips.end() ? found->second : nullptr;
}

std::unique_ptr<IAudioSource> NullAudioDevice::CreateSource() { return std::make_unique<NullAudioSource>(_registry); }

void NullAudioDevice::Advance(float seconds) {
    // While paused neither the clock nor the sources move, and the time that passes isn't made up
    // later.
    if (seconds <= 0 || _paused) {
        return;
    }
    _clock += seconds;
    for (NullAudioSource* source : _registry->sources) {
        source->Advance(seconds);
    }
}

AudioClipPtr NullAudioDevice::AddClip(const std::string& name, float lengthSeconds) {
    auto clip = std::make_shared<const AudioClip>(name, lengthSeconds);
    _clips.insert_or_assign(name, clip);
    return clip;
}

} // namespace platform
