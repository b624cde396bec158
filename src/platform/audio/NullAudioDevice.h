#pragma once
// The silent audio device: no sound card needed. Clips have their true lengths (read from the file,
// or given by a test), and sources play only as far as Advance moves the device's clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/NullAudioSource.h"

namespace platform {

class NullAudioDevice final : public IAudioDevice {
public:
    NullAudioDevice();

    [[nodiscard]] AudioClipPtr LoadClip(const std::string& name, const std::filesystem::path& file) override;
    [[nodiscard]] AudioClipPtr FindClip(std::string_view name) const override;
    [[nodiscard]] std::unique_ptr<IAudioSource> CreateSource() override;
    // Moves the playing sources on, unless the output is held.
    void Advance(float seconds) override;
    void SetPaused(bool paused) override { _paused = paused; }
    [[nodiscard]] bool IsPaused() const override { return _paused; }
    [[nodiscard]] std::string Describe() const override { return "silent (null audio device)"; }

    // A clip with no file behind it, for tests: only its name and length matter here.
    AudioClipPtr AddClip(const std::string& name, float lengthSeconds);

    // Seconds advanced since the device was made.
    [[nodiscard]] double Clock() const { return _clock; }
    // The clip name of every start of a source (Play from stopped, or a restart), in order; resuming
    // a paused source is not a start.
    [[nodiscard]] const std::vector<std::string>& StartedClips() const { return _registry->startedClips; }
    void ClearStartedClips() { _registry->startedClips.clear(); }
    [[nodiscard]] std::size_t SourceCount() const { return _registry->sources.size(); }

private:
    std::shared_ptr<NullAudioRegistry> _registry;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
    double _clock = 0;
    bool _paused = false;
};

} // namespace platform
