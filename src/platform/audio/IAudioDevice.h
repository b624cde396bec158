#pragma once
// The sound output: clips decoded from files and known by name, and the sources that play them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioSource.h"

namespace platform {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // The sound card through OpenAL Soft; when OpenAL Soft opens nothing, the silent null device and
    // a warning line. The game runs the same either way, minus the sound. Probed in this process,
    // without changing its environment: call it before any worker thread starts.
    [[nodiscard]] static std::unique_ptr<IAudioDevice> OpenSystemDevice();

    // Decodes a WAV or Ogg Vorbis file and keeps it as the clip `name` (replacing an older clip of
    // that name; sources that hold the old one keep it). None, with an error line, when the file
    // cannot be read.
    [[nodiscard]] virtual AudioClipPtr LoadClip(const std::string& name, const std::filesystem::path& file) = 0;
    // A clip loaded earlier, or none.
    [[nodiscard]] virtual AudioClipPtr FindClip(std::string_view name) const = 0;

    // A new stopped source with no clip, volume 1, pitch 1, not looping, not muted.
    [[nodiscard]] virtual std::unique_ptr<IAudioSource> CreateSource() = 0;

    // Called once a frame with the frame's duration. The null device moves its playing sources by it;
    // a real device plays in real time and ignores it.
    virtual void Advance(float seconds) = 0;
    // Sources asked to play whose clip is still being decoded: the next Advance starts them once it is.
    [[nodiscard]] virtual bool HasSourcesWaiting() const { return false; }

    // Holds the whole output where it is while the player is away from the game, and lets it go
    // on. Sources keep their own states (a playing one still reads as playing); one started while
    // the output is held sounds from its start once it goes on.
    virtual void SetPaused(bool paused) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;

    // At quit, before anything else is let go: every decode under way stops and is waited for, and
    // none starts again, so leaving never waits for (or finishes) a sound nobody will hear.
    virtual void StopDecoding() {}

    // For log lines: which output this is.
    [[nodiscard]] virtual std::string Describe() const = 0;
};

} // namespace platform
