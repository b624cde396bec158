/*
 * Stores each text during the call itself and keeps the failed ones by key until a later Write of
 * that key or a Flush succeeds.
 */
#include "platform/prefs/ImmediateSaveWriter.h"

#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

namespace platform {

void ImmediateSaveWriter::Write(std::string_view key, std::string text) {
    const std::string name(key);
    if (TryWrite(name, text)) {
        // An older failed text of this key is now obsolete; left here, the next Flush would write
        // it over the newer one.
        _failedTexts.erase(name);
    } else {
        _failedTexts.insert_or_assign(name, std::move(text));
    }
    SettleStatus();
}

void ImmediateSaveWriter::Flush() {
    for (auto it = _failedTexts.begin(); it != _failedTexts.end();) {
        // Erasing yields the following entry, so the walk stays valid; a text that fails again
        // remains.
        it = TryWrite(it->first, it->second) ? _failedTexts.erase(it) : std::next(it);
    }
    SettleStatus();
}

void ImmediateSaveWriter::SettleStatus() {
    _status.failing = !_failedTexts.empty();
    if (!_status.failing) {
        _status.reason.clear();
    }
}

bool ImmediateSaveWriter::TryWrite(const std::string& key, const std::string& text) {
    try {
        _store.SetString(key, text);
    } catch (const PreferencesStoreError& error) {
        _status.reason = error.what();
        ++_status.failed;
        return false;
    }
    ++_status.written;
    return true;
}

} // namespace platform
