/*
 * Plays one clip through one OpenAL source, even when playback is asked for before the clip's
 * samples exist. Play then marks the source as waiting and enters it in the set shared with the
 * device, and Settle, at once or on a later call, attaches the buffer and starts the source or
 * holds it paused. State and Time settle first, so their answers keep up with the decode. The
 * position lives in _stoppedTime until OpenAL plays, and in OpenAL's own offset from then on.
 */
#include "platform/audio/OpenAlAudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "platform/audio/OpenAlClip.h"

namespace platform {

OpenAlAudioSource::OpenAlAudioSource(std::shared_ptr<OpenAlContext> context, unsigned int id,
                                     std::shared_ptr<OpenAlWaitingSources> waiting)
    : _context(std::move(context)), _waitingSources(std::move(waiting)), _id(id) {
    if (_id == 0) {
        return;
    }
    _context->MakeCurrent();
    // The game's sounds are not placed in space: every source sits on the listener.
    alSourcei(_id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(_id, AL_POSITION, 0, 0, 0);
    alSourcef(_id, AL_ROLLOFF_FACTOR, 0);
}

OpenAlAudioSource::~OpenAlAudioSource() {
    // The shared set holds raw pointers, so the source must leave it before it goes, even with id
    // 0. This also calls off a decode that only this source was waiting for.
    SetWaiting(Waiting::No);
    if (_id == 0) {
        return;
    }
    _context->MakeCurrent();
    alSourceStop(_id);
    // OpenAL will not delete a buffer that a source still holds, so it is let go before _clip is
    // released.
    alSourcei(_id, AL_BUFFER, 0);
    alDeleteSources(1, &_id);
}

// Keeps _waiting and the shared set in step. The source is erased before the search below, so it
// cannot count itself: with two sources waiting for one clip, stopping the first leaves the decode
// running and stopping the second cancels it.
void OpenAlAudioSource::SetWaiting(Waiting waiting) const {
    const bool waited = _waiting != Waiting::No;
    _waiting = waiting;
    if (!_waitingSources) {
        return;
    }
    auto* self = const_cast<OpenAlAudioSource*>(this);
    if (waiting != Waiting::No) {
        _waitingSources->sources.insert(self);
        return;
    }
    _waitingSources->sources.erase(self);
    // A decode that no source waits for any more would only be heard if the clip is asked for
    // again, and then it is decoded again: it stops here instead of running on for nobody.
    if (waited && _openAlClip != nullptr && !_openAlClip->IsDecoded() &&
        std::none_of(_waitingSources->sources.begin(), _waitingSources->sources.end(),
                     [clip = _openAlClip](const OpenAlAudioSource* other) { return other->_openAlClip == clip; })) {
        _openAlClip->CancelDecode();
    }
}

void OpenAlAudioSource::SetClip(AudioClipPtr clip) {
    // Must run while _openAlClip still names the old clip, so that the old clip's decode is the
    // one called off. OpenAL also refuses a new buffer on a source that is playing or paused.
    Stop();
    _clip = std::move(clip);
    _openAlClip = nullptr;
    _buffer = 0;
    if (_clip) {
        const auto* openAlClip = dynamic_cast<const OpenAlClip*>(_clip.get());
        // A buffer id means something only within the output that made it, so a foreign clip is
        // kept for Clip() but gets no buffer here.
        if (openAlClip != nullptr && openAlClip->Context() == _context) {
            _openAlClip = openAlClip;
            _buffer = openAlClip->Buffer();
        } else {
            engine::Log::Warning("Sound " + _clip->Name() + " was not loaded by this audio device");
        }
    }
    if (_id != 0) {
        _context->MakeCurrent();
        alSourcei(_id, AL_BUFFER, static_cast<ALint>(_buffer));
    }
}

void OpenAlAudioSource::Settle() const {
    if (_waiting == Waiting::No || _openAlClip == nullptr) {
        return;
    }
    // IsReady also starts the decode when none is under way, so a waiting source needs nothing but
    // repeated calls to Settle.
    if (!_openAlClip->IsReady()) {
        if (_openAlClip->HasFailed()) {
            SetWaiting(Waiting::No); // its decode said why; the source stays silent
            _stoppedTime = 0;
        }
        return;
    }
    _buffer = _openAlClip->Buffer();
    _context->MakeCurrent();
    alSourcei(_id, AL_BUFFER, static_cast<ALint>(_buffer));
    // Copied because SetWaiting overwrites it. The clip counts as decoded by now, so leaving the
    // set cancels nothing.
    const Waiting waited = _waiting;
    SetWaiting(Waiting::No);
    if (waited == Waiting::ToPlay) {
        StartFromStoppedTime();
    } else {
        // Paused before it ever sounded: held at its position, as a paused OpenAL source would be.
        StartFromStoppedTime();
        alSourcePause(_id);
    }
}

void OpenAlAudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void OpenAlAudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void OpenAlAudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
    if (_id != 0) {
        _context->MakeCurrent();
        alSourcef(_id, AL_PITCH, _pitch);
    }
}

void OpenAlAudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_id != 0) {
        _context->MakeCurrent();
        alSourcei(_id, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->Length() : 0.0f;
    const float time = std::clamp(seconds, 0.0f, length);
    // State() settles the source and may give it its buffer, so HasBuffer() is asked second. A
    // source still waiting keeps the new time for its start.
    if (State() == AudioSourceState::Stopped || !HasBuffer()) {
        _stoppedTime = time;
        return;
    }
    // OpenAL refuses an offset at or past the end of the buffer: the end is where a looping source
    // starts over and any other one stops.
    if (time >= length && !_loop) {
        Stop();
        return;
    }
    _context->MakeCurrent();
    // With a looping clip of 2 seconds, a request for 5 is clamped to 2 and becomes offset 0;
    // without looping, the same request has already stopped the source above.
    alSourcef(_id, AL_SEC_OFFSET, time >= length ? 0.0f : time);
}

float OpenAlAudioSource::Time() const {
    Settle();
    // A waiting source reads as playing or paused although OpenAL has no position for it yet, so
    // _waiting is checked as well as State().
    if (_waiting != Waiting::No || State() == AudioSourceState::Stopped) {
        return _stoppedTime;
    }
    _context->MakeCurrent();
    ALfloat offset = 0;
    alGetSourcef(_id, AL_SEC_OFFSET, &offset);
    return offset;
}

void OpenAlAudioSource::Play() {
    Settle();
    if (_id == 0 || _openAlClip == nullptr) {
        return;
    }
    if (!HasBuffer()) {
        if (_waiting == Waiting::ToPlay) {
            _stoppedTime = 0; // a restart of a sound that has not begun yet begins it at its start
        }
        if (!_openAlClip->HasFailed()) {
            // Marked first, because Settle ignores a source that is not waiting. Settle then gets
            // the decode going, or plays at once when another source has already had this clip
            // decoded.
            SetWaiting(Waiting::ToPlay);
            Settle();
        }
        return;
    }
    _context->MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(_id, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        alSourceRewind(_id);
        _stoppedTime = 0;
        alSourcePlay(_id);
        return;
    }
    // A paused source goes on from the offset OpenAL holds, whereas a playing one is rewound above
    // and starts over.
    if (state == AL_PAUSED) {
        _stoppedTime = 0;
        alSourcePlay(_id);
        return;
    }
    StartFromStoppedTime();
}

// Expects the buffer to be attached and the source not to be playing. With a clip of 2 seconds, a
// kept time of 1.5 becomes the offset of the next play, while a kept time of 2 plays nothing and
// goes back to 0.
void OpenAlAudioSource::StartFromStoppedTime() const {
    _context->MakeCurrent();
    if (_stoppedTime > 0) {
        if (_clip && _stoppedTime >= _clip->Length()) {
            _stoppedTime = 0;
            return; // starting at the very end: nothing is left to play
        }
        alSourcef(_id, AL_SEC_OFFSET, _stoppedTime);
    }
    // Cleared once handed over, so that Time() reads 0 after the sound has run out by itself.
    _stoppedTime = 0;
    alSourcePlay(_id);
}

void OpenAlAudioSource::Stop() {
    SetWaiting(Waiting::No);
    _stoppedTime = 0;
    if (_id == 0) {
        return;
    }
    _context->MakeCurrent();
    alSourceStop(_id);
}

void OpenAlAudioSource::Pause() {
    if (_waiting == Waiting::ToPlay) {
        SetWaiting(Waiting::Paused);
        return;
    }
    // Playing can only be OpenAL's own answer here, since the waiting case has returned, so
    // State() has already made the context current.
    if (State() == AudioSourceState::Playing) {
        alSourcePause(_id);
    }
}

void OpenAlAudioSource::Resume() {
    if (_waiting == Waiting::Paused) {
        SetWaiting(Waiting::ToPlay);
        // The decode may have ended during the pause, so the start is tried now instead of at the
        // next frame.
        Settle();
        return;
    }
    if (State() == AudioSourceState::Paused) {
        alSourcePlay(_id);
    }
}

AudioSourceState OpenAlAudioSource::State() const {
    Settle();
    if (_waiting == Waiting::ToPlay) {
        return AudioSourceState::Playing;
    }
    if (_waiting == Waiting::Paused) {
        return AudioSourceState::Paused;
    }
    if (_id == 0) {
        return AudioSourceState::Stopped;
    }
    _context->MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(_id, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING: return AudioSourceState::Playing;
    case AL_PAUSED: return AudioSourceState::Paused;
    // A source that never played (AL_INITIAL) and one that ran out (AL_STOPPED) both read as
    // stopped.
    default: return AudioSourceState::Stopped;
    }
}

void OpenAlAudioSource::ApplyGain() const {
    if (_id == 0) {
        return;
    }
    _context->MakeCurrent();
    // Muting leaves _volume alone: at 0.6 the gain drops to 0 and returns to 0.6 when the mute is
    // lifted.
    alSourcef(_id, AL_GAIN, _mute ? 0.0f : _volume);
}

} // namespace platform
