/*
 * Checks a writer that stores texts on a background thread, where a newer text for a key replaces
 * one still waiting. The writer opens its store through a function it is given; here that function
 * returns thin views of one watched store, which keeps the data across openings and can hold or
 * refuse writes. Tests hand over texts, use Flush or Stop to wait for a try, and then compare the
 * writer's status with what reached the store. The watched store must outlive the writer, so it is
 * declared first.
 */
#include "platform/prefs/BackgroundSaveWriter.h"

#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using platform::BackgroundSaveWriter;
using platform::PreferencesStoreError;

namespace {

// A store that records every write, can be made to fail, and can hold a write until released so a
// test can hand over texts while the writer is busy.
class WatchedStore final : public platform::IPreferencesStore {
public:
    // Takes no lock itself: GetString does, and locking this mutex twice on one thread would hang.
    [[nodiscard]] bool HasKey(std::string_view key) const override { return GetString(key).has_value(); }
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
        std::lock_guard lock(_mutex);
        const auto found = _entries.find(std::string(key));
        return found == _entries.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Counts the write as started before it waits, so a test can tell that the writer is busy
    // while the write is held. Waiting releases the mutex, which lets the test thread call Hold
    // and the others meanwhile. The failure switches are read after the hold, so a test can still
    // change the outcome of a held write. A refused write throws before anything is recorded.
    void SetString(std::string_view key, std::string_view value) override {
        std::unique_lock lock(_mutex);
        ++_started;
        _changed.notify_all();
        _changed.wait(lock, [&] { return !_holding; });
        if (_failing) {
            throw PreferencesStoreError("preferences store test: database or disk is full");
        }
        if (const auto failing = _failingKeys.find(std::string(key)); failing != _failingKeys.end()) {
            throw PreferencesStoreError("preferences store test: cannot write " + failing->first, failing->second);
        }
        _entries[std::string(key)] = std::string(value);
        _written.emplace_back(value);
    }
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view, std::string_view, std::string_view) override {
        return {};
    }

    void Hold(bool hold) {
        std::lock_guard lock(_mutex);
        _holding = hold;
        _changed.notify_all();
    }
    void Fail(bool fail) {
        std::lock_guard lock(_mutex);
        _failing = fail;
    }
    // Writes of `key` fail with `fault`; the other keys are written.
    void FailKey(const std::string& key, PreferencesStoreError::Fault fault) {
        std::lock_guard lock(_mutex);
        _failingKeys.insert_or_assign(key, fault);
    }
    // Counts tries since the store was made, refused ones included, so the number to wait for is a
    // running total.
    void WaitForStartedWrites(int count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _started >= count; });
    }
    [[nodiscard]] std::vector<std::string> Written() const {
        std::lock_guard lock(_mutex);
        return _written;
    }

private:
    mutable std::mutex _mutex;
    // Serves two conditions, a write having started and the hold being lifted, hence notify_all:
    // waking a single thread could pick one that waits for the other condition.
    std::condition_variable _changed;
    std::map<std::string, std::string> _entries;
    std::vector<std::string> _written;
    std::map<std::string, PreferencesStoreError::Fault> _failingKeys;
    int _started = 0;
    bool _holding = false;
    bool _failing = false;
};

// What the writer opens: a view of the one watched store, as each opening of a file sees the same
// file.
class StoreView final : public platform::IPreferencesStore {
public:
    explicit StoreView(WatchedStore& store) : _store(store) {}
    [[nodiscard]] bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
        return _store.GetString(key);
    }
    void SetString(std::string_view key, std::string_view value) override { _store.SetString(key, value); }
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view, std::string_view, std::string_view) override {
        return {};
    }

private:
    WatchedStore& _store;
};

// The returned function holds a reference, so it must not be called after the store is gone.
BackgroundSaveWriter::StoreOpener OpenerOf(WatchedStore& store) {
    return [&store] { return std::make_unique<StoreView>(store); };
}

} // namespace

TEST(BackgroundSaveWriter, TextsAreStoredInOrderAndOnlyTheLatestOfThoseWaitingIsWritten) {
    auto store = std::make_unique<WatchedStore>();
    WatchedStore* watched = store.get();
    BackgroundSaveWriter writer(OpenerOf(*watched));
    watched->Hold(true);
    writer.Write("gameData", "1");
    // Without this wait the writer might not have picked up "1" before "4" replaces it, and the
    // list below would then be just "4".
    watched->WaitForStartedWrites(1); // the writer is busy with "1"
    writer.Write("gameData", "2");
    writer.Write("gameData", "3");
    writer.Write("gameData", "4");
    watched->Hold(false);
    writer.Flush();
    EXPECT_EQ(watched->Written(), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(watched->GetString("gameData"), "4");
    EXPECT_FALSE(writer.GetStatus().failing);
    // Counts texts that reached the store, not calls of Write: four were handed over, "2" and "3"
    // were replaced while waiting.
    EXPECT_EQ(writer.GetStatus().written, 2u);
}

TEST(BackgroundSaveWriter, WriteReturnsAtOnceAndFlushWaitsForTheDisk) {
    auto store = std::make_unique<WatchedStore>();
    WatchedStore* watched = store.get();
    BackgroundSaveWriter writer(OpenerOf(*watched));
    watched->Hold(true);
    // Nothing lifts the hold until the thread below exists, so a Write that waited for the store
    // would hang here.
    writer.Write("gameData", "progress"); // returns although the store is holding every write
    std::thread release([watched] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        watched->Hold(false);
    });
    writer.Flush();
    EXPECT_EQ(watched->GetString("gameData"), "progress") << "Flush returned before the text was stored";
    // Must come before the thread object is destroyed, since destroying a joinable thread ends the
    // program. The check above uses EXPECT so that this line is reached even when it fails.
    release.join();
}

TEST(BackgroundSaveWriter, AFailedWriteIsToldKeptAndTriedAgainButNeverAfterANewerOne) {
    auto store = std::make_unique<WatchedStore>();
    WatchedStore* watched = store.get();
    BackgroundSaveWriter writer(OpenerOf(*watched), std::chrono::milliseconds(10));
    watched->Fail(true);
    writer.Write("gameData", "old");
    writer.Flush();
    const platform::SaveWriterStatus failing = writer.GetStatus();
    EXPECT_TRUE(failing.failing);
    EXPECT_NE(failing.reason.find("disk is full"), std::string::npos) << failing.reason;
    writer.Flush();
    // Compared as greater, not as one more, because the 10 ms retry may add failures of its own
    // between the two readings.
    EXPECT_GT(writer.GetStatus().failed, failing.failed) << "a flush tries a failed text once more";

    // Handed over while the store still fails. The other way round, a retry could store "old"
    // quite rightly before "new" arrives.
    writer.Write("gameData", "new");
    watched->Fail(false);
    writer.Flush();
    EXPECT_FALSE(writer.GetStatus().failing);
    EXPECT_TRUE(writer.GetStatus().reason.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a retry of "old" would be due by now
    EXPECT_EQ(watched->Written(), (std::vector<std::string>{"new"}));
}

TEST(BackgroundSaveWriter, AFailedWriteIsTriedAgainOnItsOwnOnceTheCauseIsGone) {
    auto store = std::make_unique<WatchedStore>();
    WatchedStore* watched = store.get();
    BackgroundSaveWriter writer(OpenerOf(*watched), std::chrono::milliseconds(5));
    watched->Fail(true);
    writer.Write("gameData", "kept");
    writer.Flush();
    ASSERT_TRUE(writer.GetStatus().failing);
    watched->Fail(false);
    // Polls for about two seconds at least before giving up. Flush is avoided here because it
    // would try the text itself and hide a missing retry.
    for (int i = 0; i < 2000 && writer.GetStatus().failing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(writer.GetStatus().failing);
    EXPECT_EQ(watched->GetString("gameData"), "kept");
}

TEST(BackgroundSaveWriter, AStoreThatCannotBeOpenedIsOpenedAgainAtTheNextTry) {
    WatchedStore watched;
    int opens = 0;
    BackgroundSaveWriter writer([&]() -> std::unique_ptr<platform::IPreferencesStore> {
        if (++opens == 1) {
            throw PreferencesStoreError("preferences store test: cannot write in the data folder (Read-only)");
        }
        return std::make_unique<StoreView>(watched);
    });
    writer.Write("gameData", "first");
    // The failed opening may come before the first flush (which then tries again) or in it.
    writer.Flush();
    if (writer.GetStatus().failing) {
        EXPECT_NE(writer.GetStatus().reason.find("data folder"), std::string::npos) << writer.GetStatus().reason;
        writer.Flush();
    }
    // Both paths meet here: whichever try came first met the failed opening, and the next one
    // opened the store. That makes one failure and two openings either way.
    EXPECT_FALSE(writer.GetStatus().failing);
    EXPECT_EQ(writer.GetStatus().failed, 1u);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(watched.GetString("gameData"), "first");
}

// On a full disk an entry that grows cannot be written, while the record, written over in place,
// still can. Opening the store again needs room a full disk does not have, so a write that fails
// for space keeps the open store; any other failure opens it afresh at the next try.
TEST(BackgroundSaveWriter, AWriteThatFailsForSpaceKeepsTheOpenStoreForTheOtherEntries) {
    using Fault = PreferencesStoreError::Fault;
    for (const auto& [fault, expectedOpens] : {std::pair{Fault::NoSpace, 1}, std::pair{Fault::Unavailable, 2}}) {
        WatchedStore watched;
        int opens = 0;
        BackgroundSaveWriter writer(
            [&]() -> std::unique_ptr<platform::IPreferencesStore> {
                ++opens;
                return std::make_unique<StoreView>(watched);
            },
            std::chrono::hours(1));
        watched.FailKey("statistics", fault);
        writer.Write("statistics", "grown");
        writer.Flush();
        ASSERT_TRUE(writer.GetStatus().failing);
        // The statistics entry goes on failing during the second flush, so this also shows that
        // one bad key does not hold up another.
        writer.Write("gameData", "saved");
        writer.Flush();
        EXPECT_EQ(watched.GetString("gameData"), "saved") << static_cast<int>(fault);
        // One opening means the store survived the failure; two means it was dropped and opened
        // once more.
        EXPECT_EQ(opens, expectedOpens) << static_cast<int>(fault);
    }
}

TEST(BackgroundSaveWriter, WhatIsWaitingIsStoredBeforeTheWriterStops) {
    auto store = std::make_unique<WatchedStore>();
    WatchedStore* watched = store.get();
    std::unique_ptr<platform::IPreferencesStore> kept;
    {
        BackgroundSaveWriter writer(OpenerOf(*watched));
        watched->Hold(true);
        writer.Write("gameData", "a");
        watched->WaitForStartedWrites(1);
        writer.Write("gameData", "last");
        // The hold must be lifted before the block ends, because the writer's destructor waits for
        // the pending text and would otherwise hang. No Flush is called, so it is the destructor
        // that gets "last" stored.
        watched->Hold(false);
    }
    EXPECT_EQ(watched->Written().back(), "last");
}

// Stopping gives the verdict of the very last try, which is what a run ending says of its record.
TEST(BackgroundSaveWriter, StopTriesAFailedTextOnceMoreAndTellsHowThatWent) {
    struct Case {
        const char* name;
        bool failingAtStop;
    };
    for (const Case c : {Case{"the cause is gone", false}, Case{"the disk is still full", true}}) {
        WatchedStore watched;
        BackgroundSaveWriter writer(OpenerOf(watched), std::chrono::hours(1));
        watched.Fail(true);
        writer.Write("gameData", "the last progress");
        // Makes sure a try has failed before the cause changes. With the retry an hour away, the
        // next try is then the one Stop makes.
        writer.Flush();
        ASSERT_TRUE(writer.GetStatus().failing) << c.name;
        watched.Fail(c.failingAtStop);
        const platform::SaveWriterStatus last = writer.Stop();
        EXPECT_EQ(last.failing, c.failingAtStop) << c.name;
        EXPECT_EQ(last.reason.find("disk is full") != std::string::npos, c.failingAtStop) << c.name;
        // The verdict has to agree with the store: the text is there exactly when Stop reports
        // success.
        EXPECT_EQ(watched.GetString("gameData").has_value(), !c.failingAtStop) << c.name;
        // Stopping again is allowed and repeats the stored verdict; the destructor still follows
        // after it.
        EXPECT_EQ(writer.Stop().failing, c.failingAtStop) << "a second stop tells the same";
    }
}
