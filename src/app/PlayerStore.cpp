/*
 * Opens the player data store in falling steps and pairs it with a background writer. A read-write
 * open comes first; an error marked unreadable leads to moving the file aside and starting anew,
 * any other store error to a read-only look at the same file. When those fail too, the reader is a
 * store that throws on each use. The reader is built before the writer, as the members are
 * declared in that order, so a bad file has been dealt with by then. Close stops the writer and
 * reports a failed last save.
 */
#include "app/PlayerStore.h"

#include "engine/Log.h"
#include "platform/clock/IClock.h"
#include "platform/prefs/BackgroundSaveWriter.h"
#include "platform/prefs/PreferencesStoreError.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/prefs/StoreFiles.h"

#include <stdexcept>

namespace zelvoria {

namespace {

using platform::PreferencesStoreError;
using platform::SqlitePreferencesStore;

// Stands for a store that could be neither opened nor looked at: every use fails, so the player
// data code goes on with a new record and never writes over what may still be on disk.
class StoreThatCannotBeRead final : public platform::IPreferencesStore {
public:
    explicit StoreThatCannotBeRead(std::string reason) : _reason(std::move(reason)) {}
    [[nodiscard]] bool HasKey(std::string_view) const override { throw PreferencesStoreError(_reason); }
    [[nodiscard]] std::optional<std::string> GetString(std::string_view) const override {
        throw PreferencesStoreError(_reason);
    }
    void SetString(std::string_view, std::string_view) override { throw PreferencesStoreError(_reason); }
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view, std::string_view, std::string_view) override {
        throw PreferencesStoreError(_reason);
    }

private:
    // The message of the failure that led here, thrown again by each call.
    std::string _reason;
};

std::unique_ptr<platform::IPreferencesStore> LookOrNothing(const std::filesystem::path& file) {
    try {
        return std::make_unique<SqlitePreferencesStore>(file, SqlitePreferencesStore::Access::ReadOnly);
    } catch (const PreferencesStoreError& error) {
        engine::Log::Error(std::string("The player data store cannot even be read: ") + error.what());
        return std::make_unique<StoreThatCannotBeRead>(error.what());
    }
}

std::unique_ptr<platform::IPreferencesStore> OpenReader(const std::filesystem::path& file,
                                                        const platform::IClock& clock) {
    try {
        return std::make_unique<SqlitePreferencesStore>(file);
    } catch (const PreferencesStoreError& error) {
        // The error's kind decides the file's fate: a store that is not unreadable may hold a good
        // record, so it stays in place and is opened read-only.
        if (!error.IsUnreadable()) {
            engine::Log::Warning(std::string("The player data store cannot be written (") + error.what() +
                                 "): the game plays on the record it reads and tries to save again later");
            return LookOrNothing(file);
        }
        std::filesystem::path aside;
        try {
            aside = platform::MoveStoreAside(file, clock.Now().ToCompactStamp());
        } catch (const PreferencesStoreError& moveError) {
            engine::Log::Error(std::string("The player data store cannot be opened (") + error.what() +
                               ") nor moved aside (" + moveError.what() +
                               "); the game plays on a new record and leaves the file as it is");
            // Carries the error of the open, not that of the move, which is in the log line above.
            return std::make_unique<StoreThatCannotBeRead>(error.what());
        }
        engine::Log::Error("The player data store cannot be opened (" + std::string(error.what()) +
                           "); it was moved to " + aside.string() + " and a new store was started");
    }
    // Reached only once the move aside has succeeded; the other ways through the catch have
    // returned. A failure here is not sorted again, so the opening cannot go round in a loop.
    try {
        return std::make_unique<SqlitePreferencesStore>(file);
    } catch (const PreferencesStoreError& error) {
        engine::Log::Error(std::string("A new player data store cannot be started: ") + error.what());
        return std::make_unique<StoreThatCannotBeRead>(error.what());
    }
}

} // namespace

// The writer gets a function that opens a store of its own, apart from the reader's. The function
// holds a copy of the path, so it does not depend on the caller's.
PlayerStore::PlayerStore(const std::filesystem::path& file, const platform::IClock& clock)
    : _reader(OpenReader(file, clock)), _writer(std::make_unique<platform::BackgroundSaveWriter>(
                                            [file] { return std::make_unique<SqlitePreferencesStore>(file); })) {}

// The reason can be dropped here, as Close has already logged it. After an earlier Close this does
// nothing.
PlayerStore::~PlayerStore() { static_cast<void>(Close()); }

platform::ISaveWriter& PlayerStore::Writer() {
    if (!_writer) {
        throw std::logic_error("the player data store is closed");
    }
    return *_writer;
}

std::optional<std::string> PlayerStore::Close() {
    // A second call returns nothing even when the first reported a failure: the reason is given
    // once.
    if (!_writer) {
        return std::nullopt;
    }
    // The status is kept in a local because the reason is still needed after the writer is gone.
    const platform::SaveWriterStatus status = _writer->Stop();
    _writer.reset();
    if (!status.failing) {
        return std::nullopt;
    }
    engine::Log::Error("The game ended with its last save failed (" + status.reason +
                       "): the progress since the last save that succeeded is lost");
    return status.reason;
}

} // namespace zelvoria
