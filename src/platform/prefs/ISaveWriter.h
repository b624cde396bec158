#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// How the writes handed to a save writer have gone, as of the last finished attempt.
struct SaveWriterStatus {
    // The last attempt failed and nothing handed over since has been written.
    bool failing = false;
    // Why, for the player and the log ("disk full", "read-only folder", …); empty while not failing.
    std::string reason;
    // Writes that reached the store, and attempts that failed (each retry counts).
    std::uint64_t written = 0;
    std::uint64_t failed = 0;
};

// Writes entries of the preferences store on the game's behalf. Write hands over the complete new
// text of an entry and returns; texts of one key are stored in the order they were handed over, and
// a text not yet being written when a newer one of the same key comes is dropped (only the latest
// counts). A write that fails is kept and tried again (by the next text of its key, which replaces
// it, by Flush, and after a while on its own), never written after a newer one.
class ISaveWriter {
public:
    virtual ~ISaveWriter() = default;

    virtual void Write(std::string_view key, std::string text) = 0;
    // Returns once every text handed over before the call is stored or has failed, trying a failed
    // one once more.
    virtual void Flush() = 0;
    [[nodiscard]] virtual SaveWriterStatus GetStatus() const = 0;
};

} // namespace platform
