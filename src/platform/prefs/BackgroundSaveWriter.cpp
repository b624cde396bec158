#include "platform/prefs/BackgroundSaveWriter.h"

#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

namespace platform {

BackgroundSaveWriter::BackgroundSaveWriter(StoreOpener openStore, std::chrono::milliseconds retryInterval)
    : _openStore(std::move(openStore)), _retryInterval(retryInterval), _thread([this] { Run(); }) {}

BackgroundSaveWriter::~BackgroundSaveWriter() { static_cast<void>(Stop()); }

SaveWriterStatus BackgroundSaveWriter::Stop() {
    if (_thread.joinable()) {
        {
            std::lock_guard lock(_mutex);
            RequeueFailed();
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    return GetStatus();
}

void BackgroundSaveWriter::Write(std::string_view key, std::string text) {
    {
        std::lock_guard lock(_mutex);
        _waiting.insert_or_assign(std::string(key), std::move(text));
        ++_handedOver;
    }
    _wake.notify_one();
}

void BackgroundSaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    RequeueFailed();
    // With 7 hand-overs so far and a batch under way that began at 5, the wait goes on until the
    // next batch settles 7. Later writes do not raise the target.
    const std::uint64_t target = _handedOver;
    _wake.notify_one();
    _settledChanged.wait(lock, [&] { return _settled >= target; });
}

SaveWriterStatus BackgroundSaveWriter::GetStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

void BackgroundSaveWriter::RequeueFailed() {
    if (_failed.empty()) {
        return;
    }
    for (auto& [key, text] : _failed) {
        _waiting.try_emplace(key, std::move(text)); // a newer text of the key wins
    }
    _failed.clear();
    // A retry takes a number too; otherwise Flush could find its target already settled and return
    // before the new try.
    ++_handedOver;
}

void BackgroundSaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_waiting.empty()) {
            if (_stopping) {
                return;
            }
            if (_failed.empty()) {
                // The condition is tested before sleeping, so a notification sent while a batch
                // was being stored is not missed.
                _wake.wait(lock, [&] { return !_waiting.empty() || _stopping; });
            } else if (!_wake.wait_for(lock, _retryInterval, [&] { return !_waiting.empty() || _stopping; })) {
                RequeueFailed(); // a while has passed: perhaps the disk has room again
            }
            continue;
        }
        Texts batch;
        batch.swap(_waiting);
        for (const auto& entry : batch) {
            _failed.erase(entry.first); // replaced by a newer text
        }
        // Read under the same lock as the swap, so the number covers exactly what has been taken;
        // texts arriving during the store get higher ones.
        const std::uint64_t batchEnd = _handedOver;
        lock.unlock();
        std::string reason;
        Texts failed = StoreBatch(batch, reason);
        lock.lock();
        const std::uint64_t failures = failed.size();
        _status.written += batch.size() - failures;
        _status.failed += failures;
        for (auto& [key, text] : failed) {
            if (!_waiting.contains(key)) {
                _failed.insert_or_assign(key, std::move(text));
            }
        }
        _status.failing = !_failed.empty();
        if (failures > 0) {
            _status.reason = reason;
        } else if (!_status.failing) {
            _status.reason.clear();
        }
        _settled = batchEnd;
        _settledChanged.notify_all();
    }
}

BackgroundSaveWriter::Texts BackgroundSaveWriter::StoreBatch(const Texts& batch, std::string& reason) {
    Texts failed;
    for (const auto& [key, text] : batch) {
        try {
            if (!_store) {
                _store = _openStore();
                if (!_store) {
                    throw PreferencesStoreError("the preferences store could not be opened");
                }
            }
            _store->SetString(key, text);
        } catch (const PreferencesStoreError& error) {
            // A full disk leaves the open store usable, and opening it again needs room a full disk
            // does not have: it is kept, so the record's next save can still be written in place
            // while a growing entry waits for space. Anything else opens afresh next time: the
            // cause may be gone by then (folder writable again).
            if (!error.IsNoSpace()) {
                _store.reset();
            }
            reason = error.what();
            failed.insert_or_assign(key, text);
        } catch (const std::exception& error) {
            _store.reset();
            reason = error.what();
            failed.insert_or_assign(key, text);
        }
    }
    return failed;
}

} // namespace platform
