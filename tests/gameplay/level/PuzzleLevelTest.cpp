/*
 * Takes a puzzle level through loading, releasing and reloading its boards' pictures, and checks
 * which levels may be played. A level asks a scripted catalogue for its pictures; a test completes
 * the requests in an order it chooses, and the next frame delivers the answers to the level, which
 * reports progress to a recording panel. The catalogue's reference counts then show whether a
 * release gave back exactly what was taken. The unlock tests use no pictures but share the static
 * game data, which they reset before and after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "gameplay/level/ILevelLoadingProgress.h"
#include "gameplay/level/PuzzleLevel.h"
#include "platform/assets/ScriptedAssetCatalogue.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/prefs/MemoryPreferencesStore.h"

using zelvoria::GameDataManager;
using zelvoria::PuzzleLevel;
using zelvoria::PuzzleLevelData;

namespace {

class RecordingLoadingPanel final : public zelvoria::ILevelLoadingProgress {
public:
    // Keeps every report in order of arrival, so tests can check the sequence and the number of
    // reports as well as the last one.
    void SetProggress(std::int32_t current, std::int32_t all) override { reports.emplace_back(current, all); }
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
};

// Odd(2) gives levels/07/odd_2.png. The loaded sprite is expected to be named odd_2, the file name
// without folder and extension.
std::string Odd(int board) { return "levels/07/odd_" + std::to_string(board) + ".png"; }
std::string Same(int board) { return "levels/07/same_" + std::to_string(board) + ".png"; }

// A level of boards whose pictures come from a scripted catalogue; the catalogue's answers run
// on the engine's main thread, in the frame after they are let through.
class PuzzleLevelTest : public ::testing::Test {
protected:
    PuzzleLevel* MakeLevel(int boards) {
        auto* object = engine::GameObject::Create("PuzzleLevel7");
        // The object stays inactive until the component has its catalogue and its full board list.
        // Activating it earlier would run the level's first activation with no boards to count.
        object->SetActive(false);
        auto* level = object->AddComponent<PuzzleLevel>();
        level->puzzleLevelId = 7;
        level->assetCatalogue = &catalogue;
        for (int board = 1; board <= boards; ++board) {
            PuzzleLevelData data;
            data.puzzleOddObjectSpriteReference = Odd(board);
            data.puzzleSameObjectSpriteReference = Same(board);
            level->puzzleLevelDataList.push_back(data);
        }
        object->SetActive(true);
        headless.AdvanceFrames(1);
        return level;
    }

    // Lets a single picture through and runs the frame in which its answer arrives. A reference
    // that was never requested fails the assertion, which leaves only this helper and not the
    // calling test.
    void Finish(const std::string& reference) {
        ASSERT_TRUE(catalogue.Complete(reference)) << reference << " was not asked for";
        headless.AdvanceFrames(1);
    }

    // Answers everything still pending; one frame is enough for all the answers.
    void FinishAll() {
        catalogue.CompleteAll();
        headless.AdvanceFrames(1);
    }

    // Uses the order in which a level asks: odd, then same, board by board. For three boards index
    // 0 is odd_1, 3 is same_2 and 5 is same_3; the completion orders further down are indexes into
    // this list.
    [[nodiscard]] std::vector<std::string> AllPictures(int boards) const {
        std::vector<std::string> pictures;
        for (int board = 1; board <= boards; ++board) {
            pictures.push_back(Odd(board));
            pictures.push_back(Same(board));
        }
        return pictures;
    }

    // Answers are posted to the main thread and so wait for the next AdvanceFrames; without a
    // frame, completing a request changes nothing in the level. Declared before headless, the
    // catalogue outlives the engine and the levels that point at it.
    platform::ScriptedAssetCatalogue catalogue{
        [](std::function<void()> task) { engine::MainThread::Post(std::move(task)); }};
    platform::HeadlessEngine headless;
    RecordingLoadingPanel panel;
};

// Two pictures per board: 3 boards need 6, and a level without boards needs 0.
TEST_F(PuzzleLevelTest, TheLevelNeedsTwoPicturesPerBoardFromItsFirstActivation) {
    EXPECT_EQ(MakeLevel(3)->GetNumberOfLevelAssets(), 6);
    EXPECT_EQ(MakeLevel(0)->GetNumberOfLevelAssets(), 0);
}

TEST_F(PuzzleLevelTest, EveryPictureIsAskedForAtOnceOddBeforeSameBoardByBoard) {
    PuzzleLevel* level = MakeLevel(3);
    engine::LogCapture log;
    level->LoadLevelAssets(&panel);
    // Compares the order too, so a level that waited for one picture before asking for the next
    // would fail here.
    EXPECT_EQ(catalogue.PendingRequests(), AllPictures(3));
    EXPECT_TRUE(panel.reports.empty()) << "nothing completes inside the call";
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Starting to load level assets"));
}

// Six pictures finishing in different orders: progress counts up 1/6 … 6/6 whatever the order,
// and the level is loaded at exactly the sixth.
class PuzzleLevelCompletionOrder : public PuzzleLevelTest, public ::testing::WithParamInterface<std::vector<int>> {};

// The flag and the final log line are checked before each picture as well as after the last, so a
// level that declared itself loaded early would be caught at the step where it did.
TEST_P(PuzzleLevelCompletionOrder, ProgressCountsEveryPictureAndTheSixthMakesTheLevelLoaded) {
    PuzzleLevel* level = MakeLevel(3);
    engine::LogCapture log;
    level->LoadLevelAssets(&panel);
    const std::vector<std::string> pictures = AllPictures(3);
    int done = 0;
    for (int index : GetParam()) {
        EXPECT_FALSE(level->IsLevelAssetsLoaded()) << "after " << done << " pictures";
        EXPECT_FALSE(log.Contains("All level assets are loaded"));
        Finish(pictures[static_cast<std::size_t>(index)]);
        ++done;
        ASSERT_EQ(panel.reports.size(), static_cast<std::size_t>(done));
        // The first number counts arrivals, not positions: in the order 3, 0, 5, 1, 4, 2 the first
        // report is 1 of 6 although same_2 came in.
        EXPECT_EQ(panel.reports.back(), std::make_pair(done, 6));
    }
    EXPECT_TRUE(level->IsLevelAssetsLoaded());
    EXPECT_EQ(log.Count("All level assets are loaded"), 1);
    for (int board = 1; board <= 3; ++board) {
        const PuzzleLevelData& data = level->puzzleLevelDataList[static_cast<std::size_t>(board - 1)];
        ASSERT_NE(data.puzzleOddObjectSprite, nullptr);
        ASSERT_NE(data.puzzleSameObjectSprite, nullptr);
        // Arrival order must not decide where a sprite goes; each one has to land on the board
        // that asked for it.
        EXPECT_EQ(data.puzzleOddObjectSprite->name, "odd_" + std::to_string(board));
        EXPECT_EQ(data.puzzleSameObjectSprite->name, "same_" + std::to_string(board));
        EXPECT_EQ(catalogue.SpriteReferenceCount(Odd(board)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PuzzleLevelCompletionOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3, 4, 5}, std::vector<int>{5, 4, 3, 2, 1, 0},
                                           std::vector<int>{3, 0, 5, 1, 4, 2}),
                         [](const auto& testCase) {
                             // The order itself becomes the test's name, such as Order305142,
                             // which keeps the names unique.
                             std::string name = "Order";
                             for (int index : testCase.param) {
                                 name += std::to_string(index);
                             }
                             return name;
                         });

// A board lacking either reference is skipped whole, but the total still counts both its pictures.
// With board 2 skipped, 4 of 6 arrive, so the count can never reach the total and the level stays
// unloaded.
TEST_F(PuzzleLevelTest, AMissingReferenceSkipsItsBoardAndTheLevelNeverLoads) {
    struct Case {
        bool oddMissing;
        const char* logLine;
    };
    for (const Case& c : {Case{true, "puzzleLevelData.puzzleOddObjectSpriteReference is null"},
                          Case{false, "puzzleLevelData.puzzleSameObjectSpriteReference is null"}}) {
        // A recorder for each pass, so the reports of the first case do not mix with those of the
        // second.
        RecordingLoadingPanel progress;
        PuzzleLevel* level = MakeLevel(3);
        (c.oddMissing ? level->puzzleLevelDataList[1].puzzleOddObjectSpriteReference
                      : level->puzzleLevelDataList[1].puzzleSameObjectSpriteReference)
            .clear();
        engine::LogCapture log;
        level->LoadLevelAssets(&progress);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
        EXPECT_EQ(catalogue.PendingRequests(), (std::vector<std::string>{Odd(1), Same(1), Odd(3), Same(3)}))
            << "neither picture of board 2 is asked for";
        FinishAll();
        EXPECT_EQ(progress.reports.back(), std::make_pair(4, 6));
        EXPECT_FALSE(level->IsLevelAssetsLoaded());
        // Both passes use the same catalogue, so the first level gives its pictures back before
        // the second asks for the same ones.
        level->ReleaseLevelAssets();
    }
}

// A failure produces no progress report: five of the six pictures arrive, the last report is 5 of
// 6 and the level stays unloaded. The other picture of the same board keeps its sprite and its
// reference.
TEST_F(PuzzleLevelTest, AFailedLoadIsLoggedAndNotCountedAndTheOthersStay) {
    catalogue.SetFailure(Same(2), "no such picture");
    PuzzleLevel* level = MakeLevel(3);
    engine::LogCapture log;
    level->LoadLevelAssets(&panel);
    FinishAll();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "puzzleLevelData.puzzleSameObjectSpriteReference failed to load"));
    EXPECT_FALSE(log.Contains("puzzleLevelData.puzzleOddObjectSpriteReference failed to load"));
    ASSERT_EQ(panel.reports.size(), 5u);
    EXPECT_EQ(panel.reports.back(), std::make_pair(5, 6));
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
    EXPECT_EQ(level->puzzleLevelDataList[1].puzzleSameObjectSprite, nullptr);
    EXPECT_NE(level->puzzleLevelDataList[1].puzzleOddObjectSprite, nullptr);
    EXPECT_TRUE(catalogue.IsSpriteLoaded(Odd(2))) << "a success is not undone by a failure";
}

TEST_F(PuzzleLevelTest, ReleaseGivesEveryPictureBackAndClearsTheLoadedFlag) {
    PuzzleLevel* level = MakeLevel(3);
    level->LoadLevelAssets(&panel);
    FinishAll();
    ASSERT_TRUE(level->IsLevelAssetsLoaded());
    // Capturing starts only after the load, so the two lines expected below are the release's own
    // start and end; a complaint from the catalogue would be a third.
    engine::LogCapture log;
    level->ReleaseLevelAssets();
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
    for (const std::string& picture : AllPictures(3)) {
        EXPECT_FALSE(catalogue.IsSpriteLoaded(picture)) << picture;
        EXPECT_EQ(catalogue.SpriteReferenceCount(picture), 0) << picture;
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "no warning from the catalogue";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Starting to release loaded level assets"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "All loaded level assets are released"));
}

// The release must go by what this level loaded and not by its list of references. Otherwise it
// would take the count of odd_1 from 1 to 0 under the other holder, and ask the catalogue to
// release odd_2, which was never loaded.
TEST_F(PuzzleLevelTest, ALevelWhoseLoadsNeverStartedReleasesNothing) {
    PuzzleLevel* level = MakeLevel(2);
    // Another holder of one of its pictures keeps it.
    catalogue.LoadSpriteAsync(Odd(1), [](const platform::SpriteLoadResult&) {});
    FinishAll();
    engine::LogCapture log;
    level->ReleaseLevelAssets();
    EXPECT_EQ(catalogue.SpriteReferenceCount(Odd(1)), 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Released sprite '" + Odd(2) + "' that is not loaded"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
}

TEST_F(PuzzleLevelTest, ReloadingTheSameLevelLoadsAgainAndReleasesEveryCount) {
    PuzzleLevel* level = MakeLevel(2);
    level->LoadLevelAssets(&panel);
    FinishAll();
    level->ReleaseLevelAssets();
    // Cleared so that the comparison below covers the second load alone. It must count 1 to 4
    // again; a counter surviving the release would go on from 5.
    panel.reports.clear();
    level->LoadLevelAssets(&panel);
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
    FinishAll();
    EXPECT_EQ(panel.reports, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_TRUE(level->IsLevelAssetsLoaded());
    level->ReleaseLevelAssets();
    for (const std::string& picture : AllPictures(2)) {
        EXPECT_EQ(catalogue.SpriteReferenceCount(picture), 0) << picture;
    }
}

// A level can be loaded twice with no release in between, and each arrival adds a reference. The
// first load brings 3 of the 4 pictures, the second all 4, so odd_1 stands at 2; a single release
// has to return both counts.
TEST_F(PuzzleLevelTest, ALoadAfterAPartialFailureLeavesNothingHeldOnceReleased) {
    catalogue.SetFailure(Odd(2), "not yet");
    PuzzleLevel* level = MakeLevel(2);
    level->LoadLevelAssets(&panel);
    FinishAll();
    ASSERT_FALSE(level->IsLevelAssetsLoaded());

    // The same level again, now that the picture can be read: the three it had are asked for again.
    catalogue.ClearFailure(Odd(2));
    level->LoadLevelAssets(&panel);
    FinishAll();
    EXPECT_TRUE(level->IsLevelAssetsLoaded());
    EXPECT_EQ(catalogue.SpriteReferenceCount(Odd(1)), 2);
    level->ReleaseLevelAssets();
    for (const std::string& picture : AllPictures(2)) {
        EXPECT_EQ(catalogue.SpriteReferenceCount(picture), 0) << picture;
    }
}

// A release does not cancel a request under way, so an answer can reach a level that has already
// let go. The level must then give that picture back at once: the reports stay at 3, the flag
// stays clear and even same_2 ends with no reference.
TEST_F(PuzzleLevelTest, PicturesArrivingAfterTheReleaseAreGivenBackAndNotCounted) {
    PuzzleLevel* level = MakeLevel(2);
    level->LoadLevelAssets(&panel);
    Finish(Odd(1));
    Finish(Same(1));
    Finish(Odd(2));
    level->ReleaseLevelAssets(); // another level is played; one picture is still on its way
    Finish(Same(2));
    EXPECT_FALSE(level->IsLevelAssetsLoaded()) << "a released level is not loaded by a late picture";
    EXPECT_EQ(panel.reports.size(), 3u);
    for (const std::string& picture : AllPictures(2)) {
        EXPECT_EQ(catalogue.SpriteReferenceCount(picture), 0) << picture;
    }
}

TEST_F(PuzzleLevelTest, PicturesArrivingForADestroyedLevelAreGivenBack) {
    PuzzleLevel* level = MakeLevel(1);
    level->LoadLevelAssets(&panel);
    // The level is gone before either answer arrives, so the callbacks may not touch it but still
    // have to return the pictures. The level pointer is dangling from here on, which is why only
    // the panel and the catalogue are checked.
    engine::DestroyImmediate(level->gameObject());
    FinishAll();
    EXPECT_TRUE(panel.reports.empty());
    EXPECT_EQ(catalogue.SpriteReferenceCount(Odd(1)), 0);
    EXPECT_EQ(catalogue.SpriteReferenceCount(Same(1)), 0);
}

// A missing catalogue is logged as an error and leaves no request behind, and the release that
// follows has to cope with it too.
TEST_F(PuzzleLevelTest, WithoutACatalogueTheLoadIsLoggedAndNothingHappens) {
    PuzzleLevel* level = MakeLevel(1);
    level->assetCatalogue = nullptr;
    engine::LogCapture log;
    level->LoadLevelAssets(&panel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No asset catalogue: the level's pictures cannot be loaded"));
    EXPECT_TRUE(catalogue.PendingRequests().empty());
    level->ReleaseLevelAssets();
    EXPECT_FALSE(level->IsLevelAssetsLoaded());
}

// Unlocking: (level id, last unlocked index, all levels unlocked) → playable.
struct UnlockCase {
    std::int32_t puzzleLevelId;
    // Counted from 0 while level ids count from 1, so level 4 is playable from index 3 on. In
    // these cases 0 means that nothing has been stored yet.
    std::int32_t lastUnlockedLevelIndex;
    bool allLevelsUnlocked;
    bool unlocked;
};

class PuzzleLevelUnlock : public ::testing::TestWithParam<UnlockCase> {
protected:
    // Starts every case from this fixture's own empty store, whatever an earlier test left in the
    // static game data.
    void SetUp() override {
        GameDataManager::Configure(store, clock);
        GameDataManager::ResetInMemoryState();
    }
    // Runs before the members are destroyed, so the static data is cleared while the store and
    // clock still exist.
    void TearDown() override { GameDataManager::ResetInMemoryState(); }

    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    platform::HeadlessEngine headless;
};

TEST_P(PuzzleLevelUnlock, PlayableWhenAllAreUnlockedOrItsIndexIsNotBeyondTheLastUnlocked) {
    const UnlockCase& c = GetParam();
    // Index 0 is not written, so those cases test the value a fresh install starts with and not a
    // stored zero.
    if (c.lastUnlockedLevelIndex > 0) {
        GameDataManager::SetLastUnlockedLevelIndex(c.lastUnlockedLevelIndex);
    }
    GameDataManager::SetAllLevelsUnlocked(c.allLevelsUnlocked);
    auto* level = engine::GameObject::Create("Level")->AddComponent<PuzzleLevel>();
    level->puzzleLevelId = c.puzzleLevelId;
    EXPECT_EQ(level->IsLevelUnlocked(), c.unlocked);
}

// Level 4 is tried on both sides of its limit: locked at index 2, playable at 3 and at 5. Level 9
// at index 0 can only be playable through the flag that unlocks all levels.
INSTANTIATE_TEST_SUITE_P(Rules, PuzzleLevelUnlock,
                         ::testing::Values(UnlockCase{1, 0, false, true}, // a fresh install
                                           UnlockCase{2, 0, false, false}, UnlockCase{4, 2, false, false},
                                           UnlockCase{4, 3, false, true}, UnlockCase{4, 5, false, true},
                                           UnlockCase{9, 0, true, true}, UnlockCase{1, 0, true, true}),
                         [](const auto& testCase) {
                             // The suffix is needed for uniqueness: level 1 at index 0 occurs with
                             // and without the flag, and both would otherwise be called Id1Last0.
                             return "Id" + std::to_string(testCase.param.puzzleLevelId) + "Last" +
                                    std::to_string(testCase.param.lastUnlockedLevelIndex) +
                                    (testCase.param.allLevelsUnlocked ? "AllUnlocked" : "");
                         });

// Nothing is set after the reset, so the answers come from the defaults alone: level 1 has index
// 0, which is not beyond 0, while levels 2 to 4 are.
TEST(PuzzleLevelUnlockFreshInstall, OnlyTheFirstLevelIsPlayable) {
    platform::MemoryPreferencesStore store;
    platform::ManualClock clock;
    GameDataManager::Configure(store, clock);
    GameDataManager::ResetInMemoryState();
    platform::HeadlessEngine headless;
    std::vector<bool> unlocked;
    for (std::int32_t id = 1; id <= 4; ++id) {
        auto* level = engine::GameObject::Create("Level")->AddComponent<PuzzleLevel>();
        level->puzzleLevelId = id;
        unlocked.push_back(level->IsLevelUnlocked());
    }
    EXPECT_EQ(unlocked, (std::vector<bool>{true, false, false, false}));
    GameDataManager::ResetInMemoryState();
}

// Pins the defaults that a board relies on when it sets nothing: every custom option is off, and
// the marker factor is 1 and not 0, which would shrink the marker to nothing.
TEST(PuzzleLevelData, ABoardPlacesItsOddTileAtRandomAndScalesItsMarkerByOneUnlessToldOtherwise) {
    const PuzzleLevelData data;
    EXPECT_TRUE(data.placePuzzleOddObjectRandomly);
    EXPECT_FLOAT_EQ(data.customPuzzleOddObjectImageMarkerScaleFactor, 1.0f);
    EXPECT_EQ(data.puzzleOddObjectIndex, 0);
    EXPECT_FALSE(data.useCustomPuzzleObjectsGridLayout || data.useCustomPuzzleOddObjectImageMarkerGif ||
                 data.useCustomFindOddSucceedSound || data.useCustomFindOddFailedSound ||
                 data.useCustomBackgroundColor || data.useCustomPuzzleObjectsGridColor ||
                 data.useCustomimageTimeBarFillColor);
    EXPECT_TRUE(data.puzzleOddObjectSpriteReference.empty() && data.puzzleSameObjectSpriteReference.empty());
}

} // namespace
