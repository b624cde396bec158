#pragma once
// The sound card, through OpenAL Soft, with clips decoded by libsndfile.

#include <map>
#include <memory>
#include <string>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/OpenAlContext.h"

namespace platform {

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // The default output, with the drivers OpenAL Soft finds or the ones ALSOFT_DRIVERS names. None
    // when nothing opens (no sound card, no sound server).
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> Open();

    explicit OpenAlAudioDevice(std::shared_ptr<OpenAlContext> context);

    [[nodiscard]] AudioClipPtr LoadClip(const std::string& name, const std::filesystem::path& file) override;
    [[nodiscard]] AudioClipPtr FindClip(std::string_view name) const override;
    [[nodiscard]] std::unique_ptr<IAudioSource> CreateSource() override;
    void Advance(float) override {}
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override { return _paused; }
    [[nodiscard]] std::string Describe() const override;

private:
    std::shared_ptr<OpenAlContext> _context;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
    bool _paused = false;
};

} // namespace platform
