#include "platform/audio/OpenAlClip.h"

#include <AL/al.h>

#include <utility>

#include "platform/audio/SoundFile.h"
#include "platform/engine/Log.h"

namespace platform {

std::shared_ptr<OpenAlClip> OpenAlClip::Create(std::shared_ptr<OpenAlContext> context, const std::string& name,
                                               const DecodedSound& sound) {
    context->MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        engine::Log::Error("Sound " + name + ": OpenAL has no buffer left for it");
        return nullptr;
    }
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        engine::Log::Error("Sound " + name + ": OpenAL refused its samples (" + std::to_string(sound.channels) +
                           " channels at " + std::to_string(sound.sampleRate) + " Hz)");
        return nullptr;
    }
    return std::make_shared<OpenAlClip>(std::move(context), name, sound.Length(), buffer);
}

OpenAlClip::OpenAlClip(std::shared_ptr<OpenAlContext> context, const std::string& name, float lengthSeconds,
                       unsigned int buffer)
    : AudioClip(name, lengthSeconds), _context(std::move(context)), _buffer(buffer) {}

OpenAlClip::~OpenAlClip() {
    _context->MakeCurrent();
    alDeleteBuffers(1, &_buffer);
}

} // namespace platform
