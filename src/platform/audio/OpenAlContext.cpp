/*
 * Owns the OpenAL device and context as a pair, opened together and closed in reverse order. Open
 * gives a shared handle whose context is already current, and MakeCurrent restores that before
 * later calls. Pausing acts on the whole device through an optional extension, looked up at each
 * call.
 */
#include "platform/audio/OpenAlContext.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/Log.h"

namespace platform {

std::shared_ptr<OpenAlContext> OpenAlContext::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto opened = std::make_shared<OpenAlContext>(device, context);
    opened->MakeCurrent();
    return opened;
}

OpenAlContext::OpenAlContext(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}

OpenAlContext::~OpenAlContext() {
    if (alcGetCurrentContext() == _context) {
        alcMakeContextCurrent(nullptr);
    }
    // A context should not be current when it is destroyed, and a device cannot be closed while it
    // still has one, hence this order.
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlContext::MakeCurrent() const {
    if (alcGetCurrentContext() != _context) {
        alcMakeContextCurrent(_context);
    }
}

bool OpenAlContext::SetDevicePaused(bool paused) {
    if (alcIsExtensionPresent(_device, "ALC_SOFT_pause_device") != ALC_TRUE) {
        if (!_pauseWarned) {
            _pauseWarned = true;
            engine::Log::Warning("This OpenAL cannot pause its output: sounds go on while the game is away");
        }
        return false;
    }
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    // Pause and resume share one signature, so a single pointer type serves both names.
    auto* call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(_device, name));
    if (call == nullptr) {
        return false;
    }
    call(_device);
    return true;
}

std::string OpenAlContext::DeviceName() const {
    const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
    // A std::string must not be built from null, so a missing name becomes an empty one.
    return name != nullptr ? name : "";
}

} // namespace platform
