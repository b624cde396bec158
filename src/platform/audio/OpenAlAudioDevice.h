#pragma once
// The sound card, through OpenAL Soft, with clips decoded by libsndfile when first played.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/OpenAlAudioSource.h"
#include "platform/audio/OpenAlContext.h"

namespace platform {

class OpenAlClip;

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // The default output, with the drivers OpenAL Soft finds or the ones ALSOFT_DRIVERS names. None
    // when nothing opens (no sound card, no sound server).
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> Open();

    explicit OpenAlAudioDevice(std::shared_ptr<OpenAlContext> context);

    // Reads only the file's header here; the samples are decoded off the main thread when a source
    // first plays the clip, and that source sounds as soon as they are there.
    [[nodiscard]] AudioClipPtr LoadClip(const std::string& name, const std::filesystem::path& file) override;
    [[nodiscard]] AudioClipPtr FindClip(std::string_view name) const override;
    [[nodiscard]] std::unique_ptr<IAudioSource> CreateSource() override;
    // Starts the sources that were asked to play before their clip was decoded, once it is.
    void Advance(float) override;
    [[nodiscard]] bool HasSourcesWaiting() const override { return !_waiting->sources.empty(); }
    void StopDecoding() override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override { return _paused; }
    [[nodiscard]] std::string Describe() const override;

private:
    std::shared_ptr<OpenAlContext> _context;
    std::shared_ptr<OpenAlWaitingSources> _waiting = std::make_shared<OpenAlWaitingSources>();
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
    // Every clip this device made, also those a newer clip of their name replaced in _clips.
    std::vector<std::weak_ptr<const OpenAlClip>> _made;
    bool _paused = false;
};

} // namespace platform
