#pragma once
// A source of the OpenAL device: one OpenAL source, playing one clip's buffer.

#include <memory>

#include "platform/audio/IAudioSource.h"
#include "platform/audio/OpenAlContext.h"

namespace platform {

class OpenAlAudioSource final : public IAudioSource {
public:
    // `id` 0 (OpenAL had no source left) makes a source that keeps its settings and stays silent.
    OpenAlAudioSource(std::shared_ptr<OpenAlContext> context, unsigned int id);
    ~OpenAlAudioSource() override;
    OpenAlAudioSource(const OpenAlAudioSource&) = delete;
    OpenAlAudioSource& operator=(const OpenAlAudioSource&) = delete;

    void SetClip(AudioClipPtr clip) override;
    [[nodiscard]] const AudioClipPtr& Clip() const override { return _clip; }
    void SetVolume(float volume) override;
    [[nodiscard]] float Volume() const override { return _volume; }
    void SetMute(bool mute) override;
    [[nodiscard]] bool IsMuted() const override { return _mute; }
    void SetPitch(float pitch) override;
    [[nodiscard]] float Pitch() const override { return _pitch; }
    void SetLoop(bool loop) override;
    [[nodiscard]] bool IsLooping() const override { return _loop; }
    void SetTime(float seconds) override;
    [[nodiscard]] float Time() const override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    [[nodiscard]] AudioSourceState State() const override;

private:
    [[nodiscard]] bool HasBuffer() const { return _id != 0 && _buffer != 0; }
    void ApplyGain() const;

    std::shared_ptr<OpenAlContext> _context;
    unsigned int _id = 0;
    unsigned int _buffer = 0;
    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    // OpenAL reads 0 as the offset of a stopped source even when one is set for the next play, so the
    // position of a stopped source is kept here.
    float _stoppedTime = 0;
};

} // namespace platform
