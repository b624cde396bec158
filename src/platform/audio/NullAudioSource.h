#pragma once
// A source of the silent device: it keeps every setting and a play head that moves only when the
// device's clock is advanced, so tests and the headless game see sounds start, run out and loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioSource.h"

namespace platform {

class NullAudioSource;

// What the null device and its sources share. Held by both, so either may go first.
struct NullAudioRegistry {
    std::vector<NullAudioSource*> sources;
    std::vector<std::string> startedClips;
};

class NullAudioSource final : public IAudioSource {
public:
    explicit NullAudioSource(std::shared_ptr<NullAudioRegistry> registry);
    ~NullAudioSource() override;
    NullAudioSource(const NullAudioSource&) = delete;
    NullAudioSource& operator=(const NullAudioSource&) = delete;

    void SetClip(AudioClipPtr clip) override;
    [[nodiscard]] const AudioClipPtr& Clip() const override { return _clip; }
    void SetVolume(float volume) override;
    [[nodiscard]] float Volume() const override { return _volume; }
    void SetMute(bool mute) override { _mute = mute; }
    [[nodiscard]] bool IsMuted() const override { return _mute; }
    void SetPitch(float pitch) override;
    [[nodiscard]] float Pitch() const override { return _pitch; }
    void SetLoop(bool loop) override { _loop = loop; }
    [[nodiscard]] bool IsLooping() const override { return _loop; }
    void SetTime(float seconds) override;
    [[nodiscard]] float Time() const override { return _time; }
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    [[nodiscard]] AudioSourceState State() const override { return _state; }

    // Moves the play head of a playing source by `seconds` of device time, scaled by the pitch.
    void Advance(float seconds);

private:
    [[nodiscard]] float ClipLength() const;

    std::shared_ptr<NullAudioRegistry> _registry;
    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    float _time = 0;
    AudioSourceState _state = AudioSourceState::Stopped;
};

} // namespace platform
