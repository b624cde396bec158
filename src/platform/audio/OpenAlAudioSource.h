#pragma once
// A source of the OpenAL device: one OpenAL source, playing one clip's buffer.

#include <memory>
#include <set>

#include "platform/audio/IAudioSource.h"
#include "platform/audio/OpenAlContext.h"

namespace platform {

class OpenAlAudioSource;
class OpenAlClip;

// The sources asked to play before their clip was decoded: the device settles them once a frame, so
// each starts as soon as its samples are there. Main thread only.
struct OpenAlWaitingSources {
    std::set<OpenAlAudioSource*> sources;
};

class OpenAlAudioSource final : public IAudioSource {
public:
    // `id` 0 (OpenAL had no source left) makes a source that keeps its settings and stays silent.
    OpenAlAudioSource(std::shared_ptr<OpenAlContext> context, unsigned int id,
                      std::shared_ptr<OpenAlWaitingSources> waiting);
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
    // Playing or paused while its clip is still being decoded, the source reads as playing or paused
    // and starts from its position once the samples are there; every query settles it first.
    [[nodiscard]] AudioSourceState State() const override;

    // Starts the source if it waits for its clip and the clip is decoded now; the device calls it
    // once a frame for every waiting source.
    void Settle() const;

private:
    enum class Waiting { No, ToPlay, Paused };

    void SetWaiting(Waiting waiting) const;
    void StartFromStoppedTime() const;
    [[nodiscard]] bool HasBuffer() const { return _id != 0 && _buffer != 0; }
    void ApplyGain() const;

    std::shared_ptr<OpenAlContext> _context;
    std::shared_ptr<OpenAlWaitingSources> _waitingSources;
    unsigned int _id = 0;
    AudioClipPtr _clip;
    const OpenAlClip* _openAlClip = nullptr; // _clip, when this device made it
    // Settled by the queries too, as the clip's decode ends.
    mutable unsigned int _buffer = 0;
    mutable Waiting _waiting = Waiting::No;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    // OpenAL reads 0 as the offset of a stopped source even when one is set for the next play, so the
    // position of a stopped source is kept here.
    mutable float _stoppedTime = 0;
};

} // namespace platform
