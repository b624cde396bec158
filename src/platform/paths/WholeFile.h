#pragma once
// A small file read whole in one open, for checks that look at many files at start-up: the
// system's own calls, without a stream's buffers or a second look-up of the path for its type.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

struct WholeFileRead {
    enum class Outcome {
        Read,       // `bytes` were read, from the start (all of it, unless they fill the room)
        NotAFile,   // nothing, or no regular file, under that path
        Unreadable, // a regular file that cannot be opened or read (permissions, a disk error)
    };
    Outcome outcome = Outcome::NotAFile;
    std::size_t bytes = 0;
};

// Reads the file into `room` from its start, up to room.size() bytes: a file that fills the room
// may hold more. Never blocks on a pipe or a device under that path.
[[nodiscard]] WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::span<unsigned char> room);

// Puts `text` under `file` (mode 0600) through a new file of its own beside it renamed into place,
// so a reader finds the old text or the new one whole, and a link planted at the name is replaced,
// never written through. False when it cannot (the folder missing or read-only, a full disk),
// having left the old file as it was.
[[nodiscard]] bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view text);

} // namespace platform
