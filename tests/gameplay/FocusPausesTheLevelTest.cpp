// Switching away from the window, or minimising it, while a board runs: the level pauses as the
// pause button pauses it, the sound holds, and coming back shows the paused screen.

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "gameplay/LevelScreenFixture.h"

namespace zelvoria::testing {
namespace {

class FocusPausesTheLevel : public LevelScreenTest {
protected:
    [[nodiscard]] const Sound* PlayingMusic() {
        const AudioManager* audio = AudioManager::instance;
        return audio != nullptr && audio->playingBackgroundMusic ? &*audio->playingBackgroundMusic : nullptr;
    }
};

TEST_F(FocusPausesTheLevel, LosingFocusPausesTheRunningBoardAndTheSoundUntilThePlayerIsBack) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    Harness().Seconds(1);
    const Sound* music = PlayingMusic();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->source->IsPlaying());

    Harness().LoseFocus();
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    EXPECT_TRUE(IsLocked());
    EXPECT_TRUE(Harness().Audio().IsPaused());
    const float timeLeft = level->GetTimeLeft();
    const float musicAt = music->source->Time();
    // Away for longer than a board lasts.
    Harness().Seconds(30);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), timeLeft);
    EXPECT_FLOAT_EQ(music->source->Time(), musicAt);
    EXPECT_EQ(GameDataManager::GetLife(), 3);

    Harness().GainFocus();
    Harness().Frames(1);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu) << "back to the paused screen";
    EXPECT_FALSE(Harness().Audio().IsPaused());
    EXPECT_GT(music->source->Time(), musicAt);

    ASSERT_TRUE(Harness().Tap("Canvas/GamePausedMenu/ButtonContinue"));
    EXPECT_TRUE(IsBoardRunning());
    EXPECT_NEAR(level->GetTimeLeft(), timeLeft, 0.1f);
}

TEST_F(FocusPausesTheLevel, ABoardThatStartsWhileThePlayerIsAwayPausesBeforeItsClockRuns) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(TapOdd());
    // The answer is being counted (play is locked) when the player switches away.
    Harness().LoseFocus();
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    ASSERT_TRUE(Harness().WaitUntil([&] { return Harness().ActiveType() == GameCanvasType::GamePausedMenu; }, 10));
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 2) << "the next board was built";
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), level->GetCurrentMaxTime()) << "and not a moment of it ran";
    Harness().Seconds(20);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), level->GetCurrentMaxTime());
}

TEST_F(FocusPausesTheLevel, OnAMenuOnlyTheSoundHolds) {
    Harness().LoseFocus();
    Harness().Seconds(2);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_TRUE(Harness().Audio().IsPaused());
    Harness().GainFocus();
    EXPECT_FALSE(Harness().Audio().IsPaused());
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::MainMenu);
}

} // namespace
} // namespace zelvoria::testing
