#pragma once

#include "platform/prefs/ISaveWriter.h"

#include <map>

namespace platform {

class IPreferencesStore;

// Writes each text into the store at once, on the caller's thread: the save writer of tests and
// of the tools that run no frames.
class ImmediateSaveWriter final : public ISaveWriter {
public:
    explicit ImmediateSaveWriter(IPreferencesStore& store) : _store(store) {}

    void Write(std::string_view key, std::string text) override;
    void Flush() override;
    [[nodiscard]] SaveWriterStatus GetStatus() const override { return _status; }

private:
    bool TryWrite(const std::string& key, const std::string& text);
    void SettleStatus();

    IPreferencesStore& _store;
    SaveWriterStatus _status;
    std::map<std::string, std::string, std::less<>> _failedTexts;
};

} // namespace platform
