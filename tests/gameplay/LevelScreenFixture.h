#pragma once
// Plays the real level screen through the game harness: starts a game at a given board, as the
// menus would, waits for a board to run, taps its tiles.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "data/GameDataManager.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(HarnessOptions options) {
        _harness.reset();
        _harness = std::make_unique<GameHarness>(options);
    }

    // Ends the game now, before anything the test handed to it goes.
    void Stop() { _harness.reset(); }

    [[nodiscard]] GameHarness& Harness() { return *_harness; }
    // Every level gives the configuration's maxTime, as a level without its own time does.
    void UseTheConfigurationsTime() {
        for (const auto& level : Configuration().puzzleLevels) {
            if (PuzzleLevel* puzzleLevel = level.get()) {
                puzzleLevel->useCustomMaxTime = false;
            }
        }
    }
    [[nodiscard]] GameConfiguration& Configuration() { return *Harness().Manager().GetGameConfiguration(); }
    [[nodiscard]] ShortV2GameController* Level() {
        return dynamic_cast<ShortV2GameController*>(Harness().ActiveScreen());
    }
    [[nodiscard]] bool IsLocked() { return Harness().Manager().IsGameLocked(); }
    [[nodiscard]] std::int32_t LastLevel() {
        return static_cast<std::int32_t>(Configuration().puzzleLevels.size()) - 1;
    }
    [[nodiscard]] std::int32_t LastSubLevel(std::int32_t level) {
        return static_cast<std::int32_t>(
                   Configuration().puzzleLevels[static_cast<std::size_t>(level)]->puzzleLevelDataList.size()) -
               1;
    }

    // The first board of the content with a size × size grid, as (level index, board index).
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> FirstBoardOfGrid(std::int32_t size) {
        const auto& levels = Configuration().puzzleLevels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& boards = levels[i]->puzzleLevelDataList;
            for (std::size_t j = 0; j < boards.size(); ++j) {
                const PuzzleObjectsGridLayoutGroup* grid = boards[j].puzzleObjectsGridLayoutGroupTemplate.get();
                if (grid != nullptr && grid->puzzleObjectsSize == size * size) {
                    return {static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
                }
            }
        }
        ADD_FAILURE() << "no board of the content has a " << size << "x" << size << " grid";
        return {0, 0};
    }

    // A board is running: built, started, the timer going, taps accepted.
    [[nodiscard]] bool IsBoardRunning() {
        ShortV2GameController* level = Level();
        return level != nullptr && level->IsProgressStarted() && !level->IsProgressStopped() && !IsLocked() &&
               level->GetPuzzleOddObject() != nullptr;
    }

    // Frames until `condition` holds or `maxSeconds` of game time pass. The harness's frames
    // wait for the catalogue's workers while a level's pictures are on their way, so a slow
    // machine never runs out of game time before the pictures are in.
    bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 20.0f) {
        const int frames = static_cast<int>(maxSeconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            CloseShownAd();
            Harness().Frames(1);
        }
        return condition();
    }

    // An interstitial of the simulated network is closed as soon as its close button shows, as a
    // player would.
    void CloseShownAd() {
        static constexpr const char* kClose = "SimulatedAdsOverlay/FullScreenAd/CloseButton";
        if (Harness().IsShown(kClose)) {
            Harness().Tap(kClose);
            ++_adsClosed;
        }
    }
    [[nodiscard]] int AdsClosed() const { return _adsClosed; }

    bool WaitForRunningBoard(float maxSeconds = 20.0f) {
        return WaitFor([this] { return IsBoardRunning(); }, maxSeconds);
    }

    // Starts a game on that board with that many lives, as the levels menu does, and waits for the
    // board to run.
    ShortV2GameController* Play(std::int32_t level, std::int32_t subLevel, std::int32_t lives) {
        GameDataManager::SetLevelIndex(level);
        GameDataManager::SetLevelSubIndex(subLevel);
        GameDataManager::SetLife(lives);
        GameDataManager::SetScore(0);
        GameDataManager::SetCorrectAnswerRemainingForStarReward(Configuration().correctAnswerSequenceForStarReward);
        Harness().Manager().SwitchCanvas(GameCanvasType::GameUI);
        EXPECT_TRUE(WaitForRunningBoard()) << "the board of level " << level << "/" << subLevel << " never ran";
        return Level();
    }

    [[nodiscard]] engine::GameObject* OddTile() {
        ShortV2GameController* level = Level();
        return level != nullptr && level->GetPuzzleOddObject() != nullptr ? level->GetPuzzleOddObject()->gameObject()
                                                                          : nullptr;
    }
    [[nodiscard]] engine::GameObject* SameTile(std::size_t index = 0) {
        ShortV2GameController* level = Level();
        if (level == nullptr || index >= level->puzzleSameObjectsList.size()) {
            return nullptr;
        }
        return level->puzzleSameObjectsList[index].get();
    }

    bool TapOdd() { return Harness().Tap(OddTile()); }
    bool TapSame(std::size_t index = 0) { return Harness().Tap(SameTile(index)); }

private:
    std::unique_ptr<GameHarness> _harness;
    int _adsClosed = 0;
};

} // namespace zelvoria::testing
