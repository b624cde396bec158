// The player record written through a save writer, as a running game does: the changes of a frame
// become one write at its end, Flush hands over and waits, and the save state the notice shows
// follows the writer.

#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "platform/prefs/ISaveWriter.h"

#include <vector>

using zelvoria::GameDataDto;
using zelvoria::GameDataManager;

namespace {

// Keeps what it is handed; "writes" them into the store when flushed, or fails while told to.
class RecordingWriter final : public platform::ISaveWriter {
public:
    explicit RecordingWriter(platform::IPreferencesStore& store) : _store(store) {}
    // Holds one waiting entry, so a second Write before a flush replaces the first. Nothing is
    // lost by that, since each text carries the whole record. The copy into handedOver has to come
    // before the text is moved from.
    void Write(std::string_view key, std::string text) override {
        handedOver.push_back(text);
        _waiting = {std::string(key), std::move(text)};
    }
    // A failed flush keeps the waiting entry, so a later Flush can store it without another Write.
    // A success empties the slot and clears the status.
    void Flush() override {
        ++flushes;
        if (_waiting.first.empty()) {
            return;
        }
        if (fail) {
            _status.failing = true;
            _status.reason = "preferences store /x: cannot write an entry: database or disk is full";
            return;
        }
        _store.SetString(_waiting.first, _waiting.second);
        _waiting = {};
        _status = {};
    }
    [[nodiscard]] platform::SaveWriterStatus GetStatus() const override { return _status; }

    std::vector<std::string> handedOver;
    int flushes = 0;
    bool fail = false;

private:
    platform::IPreferencesStore& _store;
    std::pair<std::string, std::string> _waiting;
    platform::SaveWriterStatus _status;
};

class GameDataSaveWriter : public testing_support::GameDataFixture {
protected:
    // The first read saves a default record. Flushing it and clearing the list lets each test
    // count only its own writes.
    void SetUp() override {
        GameDataFixture::SetUp();
        GameDataManager::Configure(_store, _writer, _clock);
        (void)GameDataManager::GetGameData();
        GameDataManager::Flush();
        _writer.handedOver.clear();
    }
    // The manager is taken off the writer first, because the base class goes on to use the manager
    // and the writer is destroyed with this fixture.
    void TearDown() override {
        GameDataManager::Configure(_store, _clock);
        GameDataFixture::TearDown();
    }

    RecordingWriter _writer{_store};
};

} // namespace

TEST_F(GameDataSaveWriter, TheChangesOfOneFrameAreOneWriteAtItsEnd) {
    GameDataManager::SetScore(40);
    GameDataManager::SetDiamond(9);
    GameDataManager::SetStar(1);
    EXPECT_TRUE(_writer.handedOver.empty()) << "a setter never waits for a write";
    EXPECT_EQ(GameDataManager::GetDiamond(), 9) << "the record itself changes at once";
    // Three setters, one text: it holds the record as it stands at the end of the frame.
    GameDataManager::CommitPendingSave();
    ASSERT_EQ(_writer.handedOver.size(), 1u);
    GameDataDto expected = GameDataManager::GetGameData();
    EXPECT_EQ(GameDataDto::FromJson(testing_support::DecipherWithOpenSsl(_writer.handedOver[0])), expected);

    GameDataManager::CommitPendingSave(); // a frame without changes writes nothing
    EXPECT_EQ(_writer.handedOver.size(), 1u);
}

TEST_F(GameDataSaveWriter, FlushHandsOverWhatChangedAndWaitsForIt) {
    GameDataManager::SetLife(2);
    GameDataManager::Flush();
    ASSERT_EQ(_writer.handedOver.size(), 1u);
    EXPECT_GE(_writer.flushes, 1);
    // Forgets the record in memory, so the life read next can only come from the store.
    Restart();
    EXPECT_EQ(GameDataManager::GetLife(), 2) << "on the store once Flush returned";
}

TEST_F(GameDataSaveWriter, AFailingWriterIsToldOnceWithItsCauseAndClearedByASuccess) {
    engine::LogCapture capture;
    _writer.fail = true;
    GameDataManager::SetDiamond(3);
    GameDataManager::Flush();
    // The writer's reason also names the store and the operation; only the part after the last
    // colon is passed on.
    EXPECT_EQ(GameDataManager::GetSaveFailure(), "database or disk is full");
    GameDataManager::SetDiamond(4);
    GameDataManager::Flush();
    int told = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        told += line.level == engine::LogLevel::Error && line.text.starts_with("Progress cannot be saved: ") ? 1 : 0;
    }
    // Two flushes failed, but the failure is logged when it begins, not at each attempt.
    EXPECT_EQ(told, 1);
    _writer.fail = false;
    // No setter ran since the last failure. The writer still holds the record with 4 diamonds, and
    // this flush stores it.
    GameDataManager::Flush();
    EXPECT_EQ(GameDataManager::GetSaveFailure(), std::nullopt);
    Restart();
    EXPECT_EQ(GameDataManager::GetDiamond(), 4);
}
