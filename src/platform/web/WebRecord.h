#pragma once
// The player record in the browser's persistent storage (IndexedDB). The page reads every entry before
// the game starts, so reads here are answered from memory; writes go to IndexedDB off the frame, as the
// desktop's writer thread does, and the page retries a failed one every few seconds.

#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/ISaveWriter.h"

namespace platform::web {

// The entries as the page read them at start, with every write handed over since. Main thread only.
class WebPreferencesStore final : public IPreferencesStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    // Kept as an entry of its own beside the record: a page has no folder to put a file in.
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                 std::string_view stamp) override;
};

// Hands each text to IndexedDB and returns. Flush cannot wait on a page (the page's own event loop
// finishes the writes): every text was handed to IndexedDB when Write returned, and IndexedDB keeps a
// transaction begun before the tab closes.
class WebSaveWriter final : public ISaveWriter {
public:
    void Write(std::string_view key, std::string text) override;
    void Flush() override {}
    [[nodiscard]] SaveWriterStatus GetStatus() const override;
};

} // namespace platform::web
