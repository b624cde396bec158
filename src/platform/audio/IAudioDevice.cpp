/*
 * Tries the OpenAL device first and falls back to the silent one with a warning, so the caller
 * gets a device either way.
 */
#include "platform/audio/IAudioDevice.h"

#include "engine/Log.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace platform {

std::unique_ptr<IAudioDevice> IAudioDevice::OpenSystemDevice() {
    if (std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open()) {
        return device;
    }
    engine::Log::Warning("No audio output could be opened: the game plays silent");
    return std::make_unique<NullAudioDevice>();
}

} // namespace platform
