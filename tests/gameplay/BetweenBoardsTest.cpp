// The time between two boards: from a correct tap to the next board taking taps, in game time, on
// the shipped scene. The reward still plays in full and in order within it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

// A player who answers at once spends most of a board waiting beyond this.
constexpr double kLongestWaitSeconds = 1.2;

class BetweenBoardsTest : public LevelScreenTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    // The first board of the content with a size × size grid that another board of its level
    // follows (after a level's last board comes the level completed screen), as (level, board).
    std::optional<std::pair<std::int32_t, std::int32_t>> FirstBoardFollowedInItsLevel(std::int32_t size) {
        const auto& levels = Configuration().puzzleLevels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& boards = levels[i]->puzzleLevelDataList;
            for (std::size_t j = 0; j + 1 < boards.size(); ++j) {
                const PuzzleObjectsGridLayoutGroup* grid = boards[j].puzzleObjectsGridLayoutGroupTemplate.get();
                if (grid != nullptr && grid->puzzleObjectsSize == size * size) {
                    return std::make_pair(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
                }
            }
        }
        return std::nullopt;
    }
};

TEST_P(BetweenBoardsTest, TheNextBoardTakesTapsWithinASecondAndAFifthOfACorrectAnswer) {
    const auto found = FirstBoardFollowedInItsLevel(GetParam());
    ASSERT_TRUE(found.has_value()) << "no " << GetParam() << "x" << GetParam() << " board with another after it";
    const auto [level, board] = *found;
    ASSERT_NE(Play(level, board, 3), nullptr);
    const std::uint64_t played = Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    const auto replaced = [&] { return Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != played; };
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    ASSERT_TRUE(TapOdd());
    const double tapped = engine::Time::timeAsDouble() - 1.0 / 60; // the press came a frame ago

    bool unlockedOnTheWay = false;
    bool builtBeforeTheLastLanding = false;
    ASSERT_TRUE(WaitFor([&] {
        if (IsBoardRunning() && replaced()) {
            return true;
        }
        unlockedOnTheWay = unlockedOnTheWay || !IsLocked();
        const bool landed = Level()->textDiamond->text == std::to_string(GameDataManager::GetDiamond());
        builtBeforeTheLastLanding = builtBeforeTheLastLanding || (replaced() && !landed);
        return false;
    }));
    const double waited = engine::Time::timeAsDouble() - tapped;
    EXPECT_LE(waited, kLongestWaitSeconds) << GetParam() << "x" << GetParam();
    EXPECT_FALSE(unlockedOnTheWay);
    EXPECT_FALSE(builtBeforeTheLastLanding);
    EXPECT_GT(GameDataManager::GetDiamond(), diamonds);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), board + 1);
}

INSTANTIATE_TEST_SUITE_P(Grids, BetweenBoardsTest, ::testing::Values(2, 3, 5, 7),
                         [](const ::testing::TestParamInfo<std::int32_t>& tested) {
                             return "Grid" + std::to_string(tested.param) + "x" + std::to_string(tested.param);
                         });

} // namespace
} // namespace zelvoria::testing
