// The loading panel's first tip tells the kind of difference of the level being loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "effects/TextSlideAnimatedPanelv2.h"
#include "engine/Engine.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleDifference.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

// The first tip the loading panel shows for the level at `levelIndex`.
std::string FirstTipOverLevel(std::size_t levelIndex, std::string& expected) {
    // Simulated ads are turned off before the harness is built from these options, so they play no
    // part between choosing the level and its loading panel.
    HarnessOptions options;
    options.simulatedAds = false;
    GameHarness game(options);
    const auto& levels = game.Manager().GetGameConfiguration()->puzzleLevels;
    // An index past the end falls back to the last level, so a caller may pass 1000 without
    // knowing how many levels are configured. The list must hold at least one level, as size() - 1
    // is unsigned.
    levelIndex = std::min(levelIndex, levels.size() - 1);
    std::vector<PuzzleDifference> boards;
    for (const PuzzleLevelData& board : levels[levelIndex]->puzzleLevelDataList) {
        boards.push_back(board.difference);
    }
    // The expected tip is worked out from the configured boards before the level is opened, so the
    // caller has it even when the panel never shows its tips.
    expected = DifferenceTip(boards);
    GameDataManager::SetAllLevelsUnlocked(true);
    GameDataManager::SetLevelIndex(static_cast<std::int32_t>(levelIndex));
    GameDataManager::SetLevelSubIndex(0);
    game.Manager().SwitchCanvas(GameCanvasType::GameUI);
    // The tips open over the loading level and show the level's own in front of the two shared ones.
    std::string firstTip = "<the tips did not show over the loading level>";
    // The result of the wait is dropped on purpose: after a time-out firstTip still holds the
    // placeholder, and the caller's comparison fails with that readable text.
    static_cast<void>(game.WaitUntil(
        [&] {
            const auto* level = dynamic_cast<ShortV2GameController*>(game.ActiveScreen());
            const PanelLevelLoading* loading = level != nullptr ? level->panelLevelLoading.get() : nullptr;
            const auto* tips = loading != nullptr
                                   ? loading->gameObject()->GetComponentInChildren<TextSlideAnimatedPanelv2>()
                                   : nullptr;
            // Fewer than three texts means the list is not complete yet, and its front need not be
            // the level's own tip.
            if (tips == nullptr || tips->_texts.size() < 3) {
                return false;
            }
            firstTip = tips->_texts.front();
            return true;
        },
        2.0f));
    return firstTip;
}

TEST(LevelDifferenceTipInTheGame, TheLoadingPanelsFirstTipIsTheLevelsOwn) {
    std::string firstExpected;
    const std::string first = FirstTipOverLevel(0, firstExpected);
    EXPECT_EQ(first, firstExpected);
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix of the tip.
    EXPECT_EQ(first.rfind("Tip: in this level the odd picture is", 0), 0u) << first;
    EXPECT_EQ(first.find("brighter"), std::string::npos) << first;

    std::string lastExpected;
    // 1000 is clamped to the last configured level.
    const std::string last = FirstTipOverLevel(1000, lastExpected);
    EXPECT_EQ(last, lastExpected);
    EXPECT_NE(last, first) << "the last level's boards differ in another way than the first's";
}

} // namespace
} // namespace zelvoria::testing
