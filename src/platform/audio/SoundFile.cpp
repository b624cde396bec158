#include "platform/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace platform {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFileHandle = std::unique_ptr<SNDFILE, SndFileCloser>;

// None, with the reason, when the file cannot be read as a sound.
SndFileHandle OpenForReading(const std::filesystem::path& file, SF_INFO& info, std::string& reason) {
    info = SF_INFO{};
    SndFileHandle handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        reason = std::string("cannot read the sound (") + sf_strerror(nullptr) + "); WAV or Ogg Vorbis expected";
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        reason = "the sound has no channels or no sample rate";
        return nullptr;
    }
    return handle;
}

SndFileHandle OpenForReading(const std::filesystem::path& file, SF_INFO& info) {
    std::string reason;
    SndFileHandle handle = OpenForReading(file, info, reason);
    if (!handle) {
        engine::Log::Error(file.string() + ": " + reason);
    }
    return handle;
}

std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

float SecondsOf(sf_count_t frames, int sampleRate) {
    return static_cast<float>(static_cast<double>(frames) / static_cast<double>(sampleRate));
}

constexpr sf_count_t kBlockFrames = 16384;

// A 16-bit file holds what OpenAL plays: its samples are read as they are, block by block into the
// clip's own buffer, with nothing to convert (and nothing lost to a round trip through floats).
std::optional<DecodedSound> DecodeShorts(SNDFILE* file, const SF_INFO& info, const std::atomic<bool>* cancelled) {
    const auto channels = static_cast<std::size_t>(info.channels);
    DecodedSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.resize(static_cast<std::size_t>(info.frames) * channels);
    sf_count_t read = 0;
    while (read < info.frames) {
        if (cancelled != nullptr && cancelled->load()) {
            return std::nullopt;
        }
        const sf_count_t got = sf_readf_short(file, sound.samples.data() + static_cast<std::size_t>(read) * channels,
                                              std::min(kBlockFrames, info.frames - read));
        if (got <= 0) {
            break;
        }
        read += got;
    }
    sound.samples.resize(static_cast<std::size_t>(read) * channels); // a truncated file keeps what was read
    return sound;
}

} // namespace

std::size_t DecodedSound::FrameCount() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

float DecodedSound::Length() const {
    return sampleRate > 0 ? SecondsOf(static_cast<sf_count_t>(FrameCount()), sampleRate) : 0.0f;
}

std::optional<float> SoundFile::ReadLength(const std::filesystem::path& file) {
    SF_INFO info;
    SndFileHandle handle = OpenForReading(file, info);
    if (!handle) {
        return std::nullopt;
    }
    return SecondsOf(info.frames, info.samplerate);
}

std::optional<float> SoundFile::ReadLength(const std::filesystem::path& file, std::string& reason) {
    SF_INFO info;
    SndFileHandle handle = OpenForReading(file, info, reason);
    if (!handle) {
        return std::nullopt;
    }
    return SecondsOf(info.frames, info.samplerate);
}

std::optional<DecodedSound> SoundFile::Decode(const std::filesystem::path& file, const std::atomic<bool>* cancelled) {
    SF_INFO info;
    SndFileHandle handle = OpenForReading(file, info);
    if (!handle) {
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 && channels <= 2) {
        return DecodeShorts(handle.get(), info, cancelled);
    }
    // Read as floats (-1 … 1 whatever the file holds) and convert here: libsndfile's own conversion
    // to shorts either truncates float files to silence or, asked to scale, normalises them to
    // their peak, which would change how loud a sound is.
    // OpenAL takes mono or stereo only: surround files are mixed down to one channel.
    const std::size_t outChannels = channels <= 2 ? channels : 1;
    DecodedSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = static_cast<int>(outChannels);
    sound.samples.reserve(static_cast<std::size_t>(info.frames) * outChannels);
    // Block by block, so only the samples the game keeps are held whole, and a decode nobody waits
    // for any more ends soon. A truncated file reads short; what was read is kept.
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * channels);
    for (sf_count_t read = 0; read < info.frames;) {
        if (cancelled != nullptr && cancelled->load()) {
            return std::nullopt;
        }
        const sf_count_t got = sf_readf_float(handle.get(), block.data(), std::min(kBlockFrames, info.frames - read));
        if (got <= 0) {
            break;
        }
        read += got;
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(got); ++frame) {
            const float* in = &block[frame * channels];
            if (outChannels == channels) {
                for (std::size_t c = 0; c < channels; ++c) {
                    sound.samples.push_back(ToSample(in[c]));
                }
            } else {
                float sum = 0;
                for (std::size_t c = 0; c < channels; ++c) {
                    sum += in[c];
                }
                sound.samples.push_back(ToSample(sum / static_cast<float>(channels)));
            }
        }
    }
    return sound;
}

} // namespace platform
