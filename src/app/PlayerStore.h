#pragma once
// The player's store for one run of the game, opened the way start-up must: a store file that
// cannot be used is moved aside (never deleted) and a new one started; a store that cannot be
// written (a read-only folder) is read, so the game plays on the record it had while every save
// is tried again and the player is told. The game always gets a store to read and a writer.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class IClock;
class IPreferencesStore;
class ISaveWriter;
class BackgroundSaveWriter;
} // namespace platform

namespace zelvoria {

class PlayerStore {
public:
    PlayerStore(const std::filesystem::path& file, const platform::IClock& clock);
    // Closes, as Close does, when not closed yet.
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // What the record is loaded from, on the main thread.
    [[nodiscard]] platform::IPreferencesStore& Reader() { return *_reader; }
    // Where every save goes, off the main thread.
    [[nodiscard]] platform::ISaveWriter& Writer();
    // Waits for every write handed over (a failed one is tried once more) and stops the writer.
    // When that last save failed, says so in an error line (the run's last) and returns why: the
    // stored record is then the one of the last save that succeeded. Nothing may be written after.
    std::optional<std::string> Close();

private:
    std::unique_ptr<platform::IPreferencesStore> _reader;
    std::unique_ptr<platform::BackgroundSaveWriter> _writer;
};

} // namespace zelvoria
