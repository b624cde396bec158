#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A durable store of text entries by key. Every write stands on its own: once SetString returns the
// entry is stored, and a write cut short leaves the previous text whole.
// Failures throw PreferencesStoreError.
class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    // None when there is no entry; an entry may hold the empty text.
    [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Keeps a copy of an entry that cannot be used, so it can be looked at or mended by hand, before
    // the entry is replaced. The copy is named "<key>.unreadable-<stamp>.txt" (a number is added
    // rather than replace an earlier copy). Returns where the copy went, for the log line.
    [[nodiscard]] virtual std::string KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                         std::string_view stamp) = 0;
};

} // namespace platform
