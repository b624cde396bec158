// The save writer stores on a thread of its own while the game keeps handing it texts and asking how
// it goes. Built with ThreadSanitizer (tests/tsan/CMakeLists.txt) any unsynchronised touch between
// the two threads is reported; in the ordinary build these check what each hand-over leaves stored.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/prefs/BackgroundSaveWriter.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

namespace {

// The store the writer opens on its thread, passing every call to one the test owns; the test reads
// that one only after a Flush, which is where the writer hands its work back.
class ForwardingStore final : public platform::IPreferencesStore {
public:
    explicit ForwardingStore(platform::MemoryPreferencesStore& target) : _target(target) {}
    [[nodiscard]] bool HasKey(std::string_view key) const override { return _target.HasKey(key); }
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
        return _target.GetString(key);
    }
    void SetString(std::string_view key, std::string_view value) override { _target.SetString(key, value); }
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                 std::string_view stamp) override {
        return _target.KeepUnreadableCopy(key, text, stamp);
    }

private:
    platform::MemoryPreferencesStore& _target;
};

TEST(SaveWriterThread, EveryKeyEndsWithItsLatestTextWhileTheGameKeepsWriting) {
    platform::MemoryPreferencesStore stored;
    {
        platform::BackgroundSaveWriter writer([&stored] { return std::make_unique<ForwardingStore>(stored); });
        for (int i = 0; i < 2000; ++i) {
            writer.Write("gameData", "record " + std::to_string(i));
            writer.Write("other", "text " + std::to_string(i % 7));
            if (i % 97 == 0) {
                EXPECT_FALSE(writer.GetStatus().failing);
            }
            if (i % 500 == 0) {
                writer.Flush();
                EXPECT_EQ(stored.GetString("gameData"), "record " + std::to_string(i));
            }
        }
        writer.Flush();
        EXPECT_EQ(stored.GetString("gameData"), "record 1999");
        EXPECT_EQ(stored.GetString("other"), "text " + std::to_string(1999 % 7));
    }
    // The writer stores what is still waiting before its thread ends.
    EXPECT_EQ(stored.GetString("gameData"), "record 1999");
}

TEST(SaveWriterThread, AStoreThatCannotBeOpenedIsToldAndTriedAgainUntilItOpens) {
    platform::MemoryPreferencesStore stored;
    std::atomic<int> opens{0};
    platform::BackgroundSaveWriter writer([&]() -> std::unique_ptr<platform::IPreferencesStore> {
        if (opens.fetch_add(1) < 2) {
            throw platform::PreferencesStoreError("read-only folder");
        }
        return std::make_unique<ForwardingStore>(stored);
    });
    writer.Write("gameData", "first");
    writer.Flush();
    EXPECT_TRUE(writer.GetStatus().failing);
    writer.Write("gameData", "second");
    writer.Flush();
    writer.Flush();
    EXPECT_FALSE(writer.GetStatus().failing) << writer.GetStatus().reason;
    EXPECT_EQ(stored.GetString("gameData"), "second");
}

} // namespace
