#pragma once
// Reading sound files (WAV, Ogg Vorbis and whatever else libsndfile knows) into 16-bit samples.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Interleaved 16-bit samples, mono or stereo (files with more channels are mixed down to mono).
struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    [[nodiscard]] std::size_t FrameCount() const;
    [[nodiscard]] float Length() const;
};

class SoundFile {
public:
    // The file's length in seconds from its header, without decoding it. None (with an error line)
    // when the file cannot be read.
    [[nodiscard]] static std::optional<float> ReadLength(const std::filesystem::path& file);
    // The same, for a caller that tells the reason itself: no log line, the reason in `reason`.
    [[nodiscard]] static std::optional<float> ReadLength(const std::filesystem::path& file, std::string& reason);
    // The whole file decoded. None (with an error line) when it cannot be read; none, quietly, when
    // `cancelled` turns true while it reads (it is looked at between blocks of samples).
    [[nodiscard]] static std::optional<DecodedSound> Decode(const std::filesystem::path& file,
                                                            const std::atomic<bool>* cancelled = nullptr);
};

} // namespace platform
