/*
 * Entries live in a map and kept copies in a list, both lost with the object. Two switches make
 * writing and copy keeping throw on demand.
 */
#include "platform/prefs/MemoryPreferencesStore.h"

#include "platform/prefs/PreferencesStoreError.h"
#include "platform/prefs/UnreadableCopyName.h"

#include <algorithm>

namespace platform {

bool MemoryPreferencesStore::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

std::optional<std::string> MemoryPreferencesStore::GetString(std::string_view key) const {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Tested first, so a refused write leaves the previous text and the write count as they were.
    if (_failWrites) {
        throw PreferencesStoreError("memory preferences store: writes are switched off");
    }
    _entries.insert_or_assign(std::string(key), std::string(value));
    ++_writeCount;
}

std::string MemoryPreferencesStore::KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                       std::string_view stamp) {
    if (_failKeeping) {
        throw PreferencesStoreError("memory preferences store: keeping copies is switched off");
    }
    // Counts up until the name is not among the kept copies: if attempts 1 and 2 are taken, the
    // third is used. The loop relies on UnreadableCopyName giving a different name for each
    // attempt.
    for (int attempt = 1;; ++attempt) {
        std::string name = UnreadableCopyName(key, stamp, attempt);
        const bool taken = std::any_of(_keptCopies.begin(), _keptCopies.end(),
                                       [&](const KeptCopy& copy) { return copy.name == name; });
        if (!taken) {
            _keptCopies.push_back({name, std::string(text)});
            return name;
        }
    }
}

} // namespace platform
