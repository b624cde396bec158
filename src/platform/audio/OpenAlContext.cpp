#include "platform/audio/OpenAlContext.h"

#include <AL/al.h>
#include <AL/alc.h>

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
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlContext::MakeCurrent() const {
    if (alcGetCurrentContext() != _context) {
        alcMakeContextCurrent(_context);
    }
}

std::string OpenAlContext::DeviceName() const {
    const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

} // namespace platform
