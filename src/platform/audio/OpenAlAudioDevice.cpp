/*
 * Runs sound output through one shared OpenAL context, which clips and sources are also given.
 * Clips are kept by name for FindClip, while a second, weak list remembers those made here for
 * StopDecoding. Sources share the _waiting list with the device, and Advance settles the ones
 * found on it.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/audio/OpenAlAudioSource.h"
#include "platform/audio/OpenAlClip.h"

namespace platform {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    std::shared_ptr<OpenAlContext> context = OpenAlContext::Open();
    if (!context) {
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(std::move(context));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::shared_ptr<OpenAlContext> context) : _context(std::move(context)) {}

AudioClipPtr OpenAlAudioDevice::LoadClip(const std::string& name, const std::filesystem::path& file) {
    std::shared_ptr<const OpenAlClip> clip = OpenAlClip::Open(_context, name, file);
    if (clip) {
        _clips.insert_or_assign(name, clip);
        // A clip replaced under its name may live on in a source, so _made still tracks it;
        // entries nobody holds are dropped here to keep the list short.
        std::erase_if(_made, [](const std::weak_ptr<const OpenAlClip>& made) { return made.expired(); });
        _made.push_back(clip);
    }
    return clip;
}

void OpenAlAudioDevice::StopDecoding() {
    for (const std::weak_ptr<const OpenAlClip>& made : _made) {
        if (const std::shared_ptr<const OpenAlClip> clip = made.lock()) {
            clip->StopDecoding();
        }
    }
}

AudioClipPtr OpenAlAudioDevice::FindClip(std::string_view name) const {
    const auto found = _clips.find(name);
    return found != _clips.end() ? found->second : nullptr;
}

std::unique_ptr<IAudioSource> OpenAlAudioDevice::CreateSource() {
    _context->MakeCurrent();
    // OpenAL keeps an error until it is read, so an older one is cleared before the check below.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        engine::Log::Warning("OpenAL has no source left: a sound stays silent");
        id = 0;
    }
    return std::make_unique<OpenAlAudioSource>(_context, id, _waiting);
}

void OpenAlAudioDevice::Advance(float) {
    // Settling a source takes it off the list.
    const std::vector<OpenAlAudioSource*> waiting(_waiting->sources.begin(), _waiting->sources.end());
    // Looping over the copy keeps the iteration valid while the shared list shrinks.
    for (const OpenAlAudioSource* source : waiting) {
        source->Settle();
    }
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    // The flag changes only when the context reports success, so after a refusal the same call
    // tries again.
    if (_context->SetDevicePaused(paused)) {
        _paused = paused;
    }
}

std::string OpenAlAudioDevice::Describe() const {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return "OpenAL: " + _context->DeviceName() + (drivers != nullptr ? std::string(" (drivers ") + drivers + ")" : "");
}

} // namespace platform
