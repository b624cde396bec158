/*
 * Turns a sound file into an OpenAL buffer in two steps: Open reads only the length, and the first
 * IsReady starts a decode on another thread. Later IsReady calls poll that decode and upload its
 * result on the caller's thread, so the decoding task makes no OpenAL calls. A filled buffer, a
 * failure or StopDecoding ends this cycle for good, while a cancelled decode can start over.
 */
#include "platform/audio/OpenAlClip.h"

#include <AL/al.h>

#include <chrono>
#include <utility>

#include "engine/Log.h"

namespace platform {

std::shared_ptr<OpenAlClip> OpenAlClip::Open(std::shared_ptr<OpenAlContext> context, const std::string& name,
                                             const std::filesystem::path& file) {
    const std::optional<float> length = SoundFile::ReadLength(file);
    if (!length) {
        return nullptr;
    }
    return std::make_shared<OpenAlClip>(std::move(context), name, *length, file);
}

OpenAlClip::OpenAlClip(std::shared_ptr<OpenAlContext> context, const std::string& name, float lengthSeconds,
                       std::filesystem::path file)
    : AudioClip(name, lengthSeconds), _context(std::move(context)), _file(std::move(file)) {}

OpenAlClip::~OpenAlClip() {
    StopDecoding();
    if (_buffer != 0) {
        _context->MakeCurrent();
        alDeleteBuffers(1, &_buffer);
    }
}

bool OpenAlClip::IsReady() const {
    if (_buffer != 0 || _failed || _stopped) {
        return _buffer != 0;
    }
    if (_decoding.valid()) {
        if (_decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        // get() leaves the future invalid, so a result is taken once and a new decode can follow.
        const std::optional<DecodedSound> sound = _decoding.get();
        if (sound) {
            Upload(*sound);
            _failed = _buffer == 0;
            return !_failed;
        }
        // An empty result means either a failure or a cancelled decode, and only the flag tells
        // them apart.
        if (!_cancelled->load()) {
            _failed = true;
            return false;
        }
        // Called off before its end while nobody waited; somebody asks again, so it starts over.
    }
    _cancelled = std::make_shared<std::atomic<bool>>(false);
    // The task copies the path and its flag, so it touches no member of the clip. A deferred
    // launch would never report ready to the poll above.
    _decoding = std::async(std::launch::async,
                           [file = _file, cancelled = _cancelled] { return SoundFile::Decode(file, cancelled.get()); });
    return false;
}

bool OpenAlClip::IsDecoding() const {
    return _decoding.valid() && _decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void OpenAlClip::CancelDecode() const {
    if (_decoding.valid()) {
        // This only raises the flag: a decode that completes before looking at it again is still
        // uploaded by IsReady.
        _cancelled->store(true);
    }
}

void OpenAlClip::StopDecoding() const {
    _stopped = true;
    if (_decoding.valid()) {
        // The flag goes up before the wait, which would otherwise last for the rest of the file.
        _cancelled->store(true);
        _decoding.wait();
        _decoding = {};
    }
}

void OpenAlClip::Upload(const DecodedSound& sound) const {
    _context->MakeCurrent();
    // Clears any older error, so the checks below see only this upload's own.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        engine::Log::Error("Sound " + Name() + ": OpenAL has no buffer left for it");
        return;
    }
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    // OpenAL copies them, so the decoded sound may go afterwards.
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        engine::Log::Error("Sound " + Name() + ": OpenAL refused its samples (" + std::to_string(sound.channels) +
                           " channels at " + std::to_string(sound.sampleRate) + " Hz)");
        return;
    }
    _buffer = buffer;
}

} // namespace platform
