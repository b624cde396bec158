#pragma once
// One player of one clip at a time: the game gives every sound entry its own source, so different
// effects can sound together while the same effect restarts when asked for again.

#include "platform/audio/AudioClip.h"

namespace platform {

enum class AudioSourceState { Stopped, Playing, Paused };

class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // Stops the source and rewinds it; none leaves it silent.
    virtual void SetClip(AudioClipPtr clip) = 0;
    [[nodiscard]] virtual const AudioClipPtr& Clip() const = 0;

    // 0 … 1. Muting silences the source without touching its volume or its place in the clip.
    virtual void SetVolume(float volume) = 0;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void SetMute(bool mute) = 0;
    [[nodiscard]] virtual bool IsMuted() const = 0;

    // Playback rate: 1 is the clip's own speed, 2 an octave up and twice as fast. Not negative.
    virtual void SetPitch(float pitch) = 0;
    [[nodiscard]] virtual float Pitch() const = 0;

    // A looping source wraps to the clip's start instead of stopping at its end.
    virtual void SetLoop(bool loop) = 0;
    [[nodiscard]] virtual bool IsLooping() const = 0;

    // Playback position in seconds, kept within the clip. Set while stopped, it is where the next
    // Play starts; Stop and reaching the end of a non-looping clip rewind it to 0.
    virtual void SetTime(float seconds) = 0;
    [[nodiscard]] virtual float Time() const = 0;

    // Play starts from the position (a paused source carries on); on a playing source it restarts
    // the clip from its beginning. Without a clip it does nothing.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Pause acts only on a playing source, Resume only on a paused one.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    [[nodiscard]] virtual AudioSourceState State() const = 0;
    [[nodiscard]] bool IsPlaying() const { return State() == AudioSourceState::Playing; }
};

} // namespace platform
