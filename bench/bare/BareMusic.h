// What the bare programs share with the game's sound: a sound file played in a loop through OpenAL
// Soft, as the game plays its music.

#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <cstdio>
#include <vector>

namespace bare {

// The sound file, decoded whole, looping on a source of its own until the program ends.
class Music {
public:
    explicit Music(const char* file) {
        SF_INFO info{};
        SNDFILE* sound = sf_open(file, SFM_READ, &info);
        if (sound == nullptr || info.channels < 1 || info.channels > 2) {
            std::fprintf(stderr, "bare: cannot read %s\n", file);
            if (sound != nullptr) {
                sf_close(sound);
            }
            return;
        }
        std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_short(sound, samples.data(), info.frames);
        sf_close(sound);
        _device = alcOpenDevice(nullptr);
        _context = _device != nullptr ? alcCreateContext(_device, nullptr) : nullptr;
        if (_context == nullptr || alcMakeContextCurrent(_context) == ALC_FALSE) {
            std::fprintf(stderr, "bare: no sound device\n");
            return;
        }
        alGenBuffers(1, &_buffer);
        alBufferData(_buffer, info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(short)), info.samplerate);
        alGenSources(1, &_source);
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer));
        alSourcei(_source, AL_LOOPING, AL_TRUE);
        alSourcePlay(_source);
    }
    ~Music() {
        if (_context != nullptr) {
            alSourceStop(_source);
            alDeleteSources(1, &_source);
            alDeleteBuffers(1, &_buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_device != nullptr) {
            alcCloseDevice(_device);
        }
    }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

private:
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    ALuint _buffer = 0;
    ALuint _source = 0;
};

} // namespace bare
