// After a miss the player sees the tile they missed: a wrong tap or an empty time bar rings the
// odd tile for about a second while the heart of the life counter breaks, then the life goes and
// the next board (or the game over screen) comes as before. A correct answer rings nothing.

#include <gtest/gtest.h>

#include <string>

#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

enum class Miss { WrongTap, TimeUp };

struct MissCase {
    const char* name;
    Miss miss;
    std::int32_t lives;
    GameCanvasType screenAfter;
};

class MissRevealTest : public LevelScreenTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissRevealTest, TheOddTileIsRingedWhileTheHeartBreaksThenTheLifeGoes) {
    const MissCase& c = GetParam();
    ASSERT_NE(Play(0, 1, c.lives), nullptr);
    const std::uint64_t board = Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    // Null once the next board has replaced this one.
    const engine::Ref<PuzzleOddObject> odd(Level()->GetPuzzleOddObject());
    const auto ringed = [&odd] { return odd != nullptr && odd->IsRevealShown(); };
    ASSERT_FALSE(ringed());
    const float revealSeconds = odd->_revealDuration;
    if (c.miss == Miss::WrongTap) {
        ASSERT_TRUE(TapSame());
    } else {
        ASSERT_TRUE(WaitFor([&] { return Level()->IsProgressStopped(); }));
    }

    double shownAt = -1;
    double hiddenAt = -1;
    bool shownOutsideTheHeartsBreak = false;
    bool shownAfterTheLifeWent = false;
    bool unlockedOnTheWay = false;
    const auto done = [&] {
        if (c.screenAfter == GameCanvasType::GameUI) {
            return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != board;
        }
        return Harness().ActiveType() == c.screenAfter;
    };
    ASSERT_TRUE(WaitFor([&] {
        if (done()) {
            return true;
        }
        unlockedOnTheWay = unlockedOnTheWay || !IsLocked();
        const double now = engine::Time::timeAsDouble();
        if (ringed()) {
            if (shownAt < 0) {
                shownAt = now;
            }
            // The heart is breaking while the life counter's number is hidden.
            shownOutsideTheHeartsBreak = shownOutsideTheHeartsBreak || Level()->textLife->gameObject()->activeSelf();
            shownAfterTheLifeWent = shownAfterTheLifeWent || GameDataManager::GetLife() < c.lives;
        } else if (shownAt >= 0 && hiddenAt < 0) {
            hiddenAt = now;
        }
        return false;
    }));
    ASSERT_GE(shownAt, 0) << "the odd tile was never ringed";
    ASSERT_GE(hiddenAt, 0) << "the ring stayed until the board went";
    EXPECT_NEAR(hiddenAt - shownAt, revealSeconds, 1.5 / 60);
    EXPECT_NEAR(revealSeconds, 1.0f, 0.3f); // about a second
    EXPECT_FALSE(shownOutsideTheHeartsBreak);
    EXPECT_FALSE(shownAfterTheLifeWent);
    EXPECT_FALSE(unlockedOnTheWay);
    EXPECT_EQ(GameDataManager::GetLife(), c.lives - 1);
    if (c.screenAfter == GameCanvasType::GameUI) {
        EXPECT_FALSE(Level()->GetPuzzleOddObject()->IsRevealShown());
    } else {
        // The board stays built under the game over screen, without its ring.
        ASSERT_NE(odd, nullptr);
        EXPECT_FALSE(odd->IsRevealShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Misses, MissRevealTest,
    ::testing::Values(MissCase{"AfterAWrongTap", Miss::WrongTap, 3, GameCanvasType::GameUI},
                      MissCase{"AfterTheTimeRunsOut", Miss::TimeUp, 3, GameCanvasType::GameUI},
                      MissCase{"AfterAWrongTapOnTheLastLife", Miss::WrongTap, 1, GameCanvasType::GameOverMenu},
                      MissCase{"AfterTheTimeRunsOutOnTheLastLife", Miss::TimeUp, 1, GameCanvasType::GameOverMenu}),
    [](const ::testing::TestParamInfo<MissCase>& tested) { return std::string(tested.param.name); });

TEST_F(MissRevealTest, ACorrectAnswerRingsNothing) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    const std::uint64_t board = Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID();
    const engine::Ref<PuzzleOddObject> odd(Level()->GetPuzzleOddObject());
    ASSERT_TRUE(TapOdd());
    EXPECT_TRUE(odd->_imageMarker->activeSelf()); // its own marker, as ever
    bool ringed = false;
    ASSERT_TRUE(WaitFor([&] {
        ringed = ringed || (odd != nullptr && odd->IsRevealShown());
        return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup()->GetInstanceID() != board;
    }));
    EXPECT_FALSE(ringed);
    EXPECT_GT(GameDataManager::GetScore(), 0);
}

} // namespace
} // namespace zelvoria::testing
