#pragma once
// A clip played from an OpenAL buffer. A clip opened from a file knows its length from the file's
// header at once; its samples are decoded on a thread of their own the first time a source asks for
// them, so loading every sound of the game costs start-up nothing but the headers, and sounds that
// are never played are never decoded.

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenAlContext.h"
#include "platform/audio/SoundFile.h"

namespace platform {

class OpenAlClip final : public AudioClip {
public:
    // None (with an error line) when the file's header cannot be read as a sound.
    [[nodiscard]] static std::shared_ptr<OpenAlClip> Open(std::shared_ptr<OpenAlContext> context,
                                                          const std::string& name, const std::filesystem::path& file);

    OpenAlClip(std::shared_ptr<OpenAlContext> context, const std::string& name, float lengthSeconds,
               std::filesystem::path file);
    ~OpenAlClip() override;
    OpenAlClip(const OpenAlClip&) = delete;
    OpenAlClip& operator=(const OpenAlClip&) = delete;

    // Main thread. True once the buffer holds the samples; otherwise starts the decode if it is not
    // under way yet and answers at once. A decode that has finished is handed to OpenAL here; one
    // that was called off is started again, since somebody asks for the clip once more.
    [[nodiscard]] bool IsReady() const;
    // The decode ended without samples (an error line said why): the clip stays silent.
    [[nodiscard]] bool HasFailed() const { return _failed; }
    // The samples have been decoded and are held in OpenAL's buffer.
    [[nodiscard]] bool IsDecoded() const { return _buffer != 0; }
    // A decode thread is running for this clip.
    [[nodiscard]] bool IsDecoding() const;
    // 0 until IsReady().
    [[nodiscard]] unsigned int Buffer() const { return _buffer; }
    [[nodiscard]] const std::shared_ptr<OpenAlContext>& Context() const { return _context; }

    // Main thread. Nobody waits for the samples any more: the decode under way stops at its next
    // block, and the clip is decoded again the next time a source asks for it.
    void CancelDecode() const;
    // At quit: the decode under way is stopped and waited for, and none starts again, so leaving
    // never waits for (or finishes) a decode nobody will hear.
    void StopDecoding() const;

private:
    void Upload(const DecodedSound& sound) const;

    std::shared_ptr<OpenAlContext> _context;
    std::filesystem::path _file;
    // Settled lazily by the const queries sources make; main thread only.
    mutable std::future<std::optional<DecodedSound>> _decoding;
    // The running decode's own flag: set, it stops at its next block and its result is dropped.
    mutable std::shared_ptr<std::atomic<bool>> _cancelled;
    mutable unsigned int _buffer = 0;
    mutable bool _failed = false;
    mutable bool _stopped = false; // StopDecoding was called: nothing is decoded any more
};

} // namespace platform
