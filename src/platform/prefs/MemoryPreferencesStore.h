#pragma once

#include "platform/prefs/IPreferencesStore.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// Keeps everything in memory; for tests and throw-away runs. Writes and copies can be made to fail to
// exercise the callers' error paths.
class MemoryPreferencesStore final : public IPreferencesStore {
public:
    struct KeptCopy {
        std::string name;
        std::string text;
    };

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                 std::string_view stamp) override;

    [[nodiscard]] const std::vector<KeptCopy>& GetKeptCopies() const { return _keptCopies; }
    // Successful SetString calls so far.
    [[nodiscard]] int GetWriteCount() const { return _writeCount; }

    void SetFailWrites(bool fail) { _failWrites = fail; }
    void SetFailKeeping(bool fail) { _failKeeping = fail; }

private:
    std::map<std::string, std::string, std::less<>> _entries;
    std::vector<KeptCopy> _keptCopies;
    int _writeCount = 0;
    bool _failWrites = false;
    bool _failKeeping = false;
};

} // namespace platform
