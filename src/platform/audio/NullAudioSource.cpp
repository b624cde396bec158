/*
 * Plays a clip as a state and a position only, moved on by Advance. Starts are logged in the
 * shared registry, where the source also lists itself.
 */
#include "platform/audio/NullAudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

// The registry holds a bare pointer, which the destructor must remove before the device advances
// its sources again.
NullAudioSource::NullAudioSource(std::shared_ptr<NullAudioRegistry> registry) : _registry(std::move(registry)) {
    _registry->sources.push_back(this);
}

NullAudioSource::~NullAudioSource() { std::erase(_registry->sources, this); }

void NullAudioSource::SetClip(AudioClipPtr clip) {
    // Rewinds first, so the old position can't lie beyond the new clip's end.
    Stop();
    _clip = std::move(clip);
}

void NullAudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void NullAudioSource::SetPitch(float pitch) { _pitch = std::max(pitch, 0.0f); }

// Without a clip the length is 0, so the position stays 0.
void NullAudioSource::SetTime(float seconds) { _time = std::clamp(seconds, 0.0f, ClipLength()); }

void NullAudioSource::Play() {
    if (!_clip) {
        return;
    }
    if (_state == AudioSourceState::Playing) {
        _time = 0;
    }
    // Carrying on from a pause isn't logged as a start.
    if (_state != AudioSourceState::Paused) {
        _registry->startedClips.push_back(_clip->Name());
    }
    _state = AudioSourceState::Playing;
}

void NullAudioSource::Stop() {
    _state = AudioSourceState::Stopped;
    _time = 0;
}

void NullAudioSource::Pause() {
    if (_state == AudioSourceState::Playing) {
        _state = AudioSourceState::Paused;
    }
}

void NullAudioSource::Resume() {
    if (_state == AudioSourceState::Paused) {
        _state = AudioSourceState::Playing;
    }
}

void NullAudioSource::Advance(float seconds) {
    if (_state != AudioSourceState::Playing || seconds <= 0) {
        return;
    }
    const float length = ClipLength();
    _time += seconds * _pitch;
    if (_time < length) {
        return;
    }
    if (!_loop) {
        Stop();
    } else if (length > 0) {
        // Keeps the overshoot: at length 2, a position of 2.25 wraps to 0.25.
        _time = std::fmod(_time, length);
    } else {
        // A clip of length 0 would make fmod return NaN.
        _time = 0;
    }
}

float NullAudioSource::ClipLength() const { return _clip ? _clip->Length() : 0.0f; }

} // namespace platform
