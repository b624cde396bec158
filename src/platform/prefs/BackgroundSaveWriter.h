#pragma once

#include "platform/prefs/ISaveWriter.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class IPreferencesStore;

// The save writer of a running game: one thread of its own stores the texts, so a frame never waits
// for the disk. The store is opened on that thread at the first write and opened again after a
// write fails, so a store that could not be opened (a read-only folder) or written (a full disk)
// starts taking writes again once the cause is gone.
class BackgroundSaveWriter final : public ISaveWriter {
public:
    // Runs on the writer thread; throws PreferencesStoreError when the store cannot be opened.
    using StoreOpener = std::function<std::unique_ptr<IPreferencesStore>()>;

    explicit BackgroundSaveWriter(StoreOpener openStore,
                                  std::chrono::milliseconds retryInterval = std::chrono::seconds(5));
    // Stops, as Stop does, when not stopped yet.
    ~BackgroundSaveWriter() override;
    BackgroundSaveWriter(const BackgroundSaveWriter&) = delete;
    BackgroundSaveWriter& operator=(const BackgroundSaveWriter&) = delete;

    void Write(std::string_view key, std::string text) override;
    void Flush() override;
    [[nodiscard]] SaveWriterStatus GetStatus() const override;
    // Stores what is still waiting (one more try for a failed text), then stops the thread and
    // returns how that last attempt went. Nothing may be handed over afterwards.
    SaveWriterStatus Stop();

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    void Run();
    // Writer thread, without the lock: stores one batch; returns the texts that failed and why.
    Texts StoreBatch(const Texts& batch, std::string& reason);
    // Under the lock: failed texts go back to waiting, unless a newer text of their key came.
    void RequeueFailed();

    StoreOpener _openStore;
    std::chrono::milliseconds _retryInterval;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settledChanged;
    Texts _waiting;
    Texts _failed;
    // Every hand-over (and every retry) takes the next number; all up to _settled are stored or
    // have failed.
    std::uint64_t _handedOver = 0;
    std::uint64_t _settled = 0;
    bool _stopping = false;
    SaveWriterStatus _status;

    std::unique_ptr<IPreferencesStore> _store; // the writer thread's only
    std::thread _thread;                       // last: starts once everything above is ready
};

} // namespace platform
