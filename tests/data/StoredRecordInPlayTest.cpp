// A stored record that is off at its edges, played through the real game: it is mended at load
// and the game plays on from it.

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "gameplay/LevelScreenFixture.h"

#include <limits>

namespace zelvoria::testing {
namespace {

// The largest value a stored count can hold; one more would overflow the signed type.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Counts log lines, not occurrences: a line that holds the text twice adds one, and a line of
// another level adds nothing.
int WarningsContaining(const engine::LogCapture& capture, std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        count += line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The empty SetUp replaces the inherited one, so that each test can first put its own record in
// the store. A test must call StartOn before it uses the harness.
class StoredRecordInPlay : public LevelScreenTest {
protected:
    void SetUp() override {}

    // The game started on a store that holds `record` as its plain text.
    void StartOn(const std::string& record) {
        // The record has to be in the store before Start, since it is mended while it is being
        // loaded.
        auto store = std::make_shared<platform::MemoryPreferencesStore>();
        store->SetString("gameData", record);
        HarnessOptions options;
        options.store = store;
        options.simulatedAds = false;
        Start(options);
    }
};

TEST_F(StoredRecordInPlay, ALevelIndexBeyondTheLevelListIsMendedOnceAndPlayRunsABoard) {
    // Opened before the start, because the warnings are written during the load.
    engine::LogCapture capture;
    StartOn(R"({"levelIndex":999,"lastUnlockedLevelIndex":999,"life":3,"levelSizeHalvedRefactorCompleted":true})");
    const std::int32_t last = LastLevel();
    ASSERT_LT(last, 999) << "the content has grown: the stored index must lie beyond it";
    EXPECT_EQ(GameDataManager::GetLevelIndex(), last);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), last);
    // Two warnings for two indices; had the getters above mended the value again, there would be
    // more.
    EXPECT_EQ(WarningsContaining(capture, "beyond the"), 2) << "one line for each index, once";

    ASSERT_TRUE(Harness().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay"));
    ASSERT_TRUE(WaitForRunningBoard()) << "Play must lead to a running board";
    EXPECT_EQ(GameDataManager::GetLevelIndex(), last);
    EXPECT_TRUE(TapOdd());
    // The score follows the tap only after some frames, so it is waited for.
    EXPECT_TRUE(WaitFor([] { return GameDataManager::GetScore() > 0; }));
}

TEST_F(StoredRecordInPlay, CountsAtTheirLimitStayThereInsteadOfWrapping) {
    StartOn(R"({"life":2147483647,"diamond":2147483647,"star":2147483647,"score":2147483647,)"
            R"("highestScore":2147483647,"levelSizeHalvedRefactorCompleted":true})");
    Play(0, 0, kMax);
    ASSERT_TRUE(IsBoardRunning());
    // Set after the board is running, so the score stands at its limit at the moment of the tap.
    GameDataManager::SetScore(kMax);
    // One correct answer short of the star reward, so the single tap below pushes at the star
    // count as well as the score.
    GameDataManager::SetCorrectAnswerRemainingForStarReward(1);
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(WaitFor([this] { return IsBoardRunning(); }));
    EXPECT_EQ(GameDataManager::GetScore(), kMax);
    EXPECT_EQ(GameDataManager::GetDiamond(), kMax);
    EXPECT_EQ(GameDataManager::GetStar(), kMax);
    EXPECT_EQ(GameDataManager::GetHighestScore(), kMax);
    EXPECT_EQ(GameDataManager::GetLife(), kMax);
}

// "diamond" holds text where a number belongs. Only that member falls back to 0, and the original
// text is kept as a copy, so the value can still be looked up.
TEST_F(StoredRecordInPlay, OneWrongTypedMemberIsResetAndTheRestOfTheRecordKept) {
    engine::LogCapture capture;
    StartOn(R"({"levelIndex":2,"lastUnlockedLevelIndex":5,"life":2,"diamond":"forty","star":6,"darkMode":true,)"
            R"("levelSizeHalvedRefactorCompleted":true})");
    EXPECT_EQ(GameDataManager::GetDiamond(), 0);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 2);
    EXPECT_EQ(GameDataManager::GetLastUnlockedLevelIndex(), 5);
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    EXPECT_EQ(GameDataManager::GetStar(), 6);
    EXPECT_TRUE(GameDataManager::IsDarkMode());
    const auto& kept = Harness().Store().GetKeptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].text.find("\"diamond\":\"forty\""), std::string::npos) << "the stored text as it was";
    EXPECT_EQ(WarningsContaining(capture, "\"diamond\""), 1);
    // The warning names the copy, so a reader of the log can find it.
    EXPECT_EQ(WarningsContaining(capture, kept[0].name), 1);
}

} // namespace
} // namespace zelvoria::testing
