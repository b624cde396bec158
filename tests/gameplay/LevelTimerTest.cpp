// The countdown of a board: what a correct answer is worth at each moment, pausing, time running
// out, and the development skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/panels/PanelTimeIsUp.h"

namespace zelvoria::testing {
namespace {

// Plays boards in the test harness and compares the clock, its text, bar and sounds, and the lives
// and rewards with expected values. A fixture's SetUp starts the game, the test adjusts the
// configuration where it needs to, Play(0, 1, 3) opens sub-level 1 of the first level with three
// lives, and then Seconds, Frames or WaitFor let game time pass. Score, diamonds and lives are
// read through the static GameDataManager, so rewards are measured against a value taken before
// the tap. Table-driven suites take a small case struct through GetParam, and its name field
// becomes the end of the test's name.
struct RewardCase {
    const char* name;
    float secondsBeforeTap; // after the board starts
    std::int32_t score;
    std::int32_t diamonds;
};

// Puts the boards on the configuration's time, because the expected rewards in the table are
// worked out from that full time.
class AnswerRewardTest : public LevelScreenTest, public ::testing::WithParamInterface<RewardCase> {
protected:
    void SetUp() override {
        LevelScreenTest::SetUp();
        UseTheConfigurationsTime();
    }
};

// Tapping after 4.6 s leaves 10.4 s, so 10 whole seconds: 10 + 1 = 11 points and 10 / 5 + 1 = 3
// diamonds. At 5.5 s there are 9 whole seconds left, and the integer division drops the diamonds
// to 9 / 5 + 1 = 2.
TEST_P(AnswerRewardTest, IsFixedByTheWholeSecondsLeft) {
    const RewardCase& c = GetParam();
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // Taken after Play, so the difference at the end holds just what this answer earned.
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    // The delays in the table stop well away from a whole second, so the frames the tap itself
    // takes cannot move the result into the next step.
    Harness().Seconds(c.secondsBeforeTap);
    ASSERT_TRUE(TapOdd());
    // The reward may arrive some frames after the tap, so the test waits for the score to leave
    // zero before it reads either amount.
    ASSERT_TRUE(WaitFor([] { return GameDataManager::GetScore() > 0; }, 5));
    EXPECT_EQ(GameDataManager::GetScore(), c.score);
    EXPECT_EQ(GameDataManager::GetDiamond() - diamonds, c.diamonds);
}

// 15 s on the clock: whole seconds left + 1 points, and whole seconds / 5 + 1 diamonds.
INSTANTIATE_TEST_SUITE_P(Table, AnswerRewardTest,
                         ::testing::Values(RewardCase{"Fast", 0.5f, 15, 3}, RewardCase{"TenSecondsLeft", 4.6f, 11, 3},
                                           RewardCase{"NineSecondsLeft", 5.5f, 10, 2},
                                           RewardCase{"FourSecondsLeft", 10.5f, 5, 1},
                                           RewardCase{"LastSecond", 14.5f, 1, 1}),
                         [](const ::testing::TestParamInfo<RewardCase>& tested) {
                             // GoogleTest needs these names to be unique within the suite and made
                             // of letters, digits or underscores, so a new row must keep to that.
                             return std::string(tested.param.name);
                         });

class LevelTimerTest : public LevelScreenTest {
protected:
    void SetUp() override {
        LevelScreenTest::SetUp();
        UseTheConfigurationsTime();
    }

    // Looks up the first sound of that name that has a source. A name that is not found reads as
    // Stopped, so the checks for Playing and Paused fail on a missing sound instead of passing by
    // accident.
    [[nodiscard]] static platform::AudioSourceState StateOf(const std::string& name) {
        for (const Sound& sound : AudioManager::instance->sounds) {
            if (sound.name == name && sound.source) {
                return sound.source->State();
            }
        }
        return platform::AudioSourceState::Stopped;
    }
};

TEST_F(LevelTimerTest, TheSecondsTextCountsDownFromTheFullTime) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->textTimeLeft->text, "15");
    Harness().Seconds(1.5f);
    // The text rounds up: 13.5 s left reads as "14". The reward counts whole seconds and adds one,
    // so both give the same number between two whole seconds.
    EXPECT_EQ(level->textTimeLeft->text, "14");
    EXPECT_NEAR(level->GetTimeLeft(), 13.5f, 0.02f);
}

TEST_F(LevelScreenTest, ALevelsOwnTimeReplacesTheConfigurationsOnEveryBoardAndItsBar) {
    PuzzleLevel* first = Configuration().puzzleLevels[0].get();
    ASSERT_NE(first, nullptr);
    // The flag and the value belong together: at the end of the test the flag alone is cleared,
    // with 8 still stored, and the configuration's time applies again.
    first->useCustomMaxTime = true;
    first->customMaxTime = 8.0f;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->textTimeLeft->text, "8");
    EXPECT_FLOAT_EQ(level->GetCurrentMaxTime(), 8.0f);
    engine::RectTransform* fill = level->imageTimeBarFill->gameObject()->transform();
    // The clock may already have moved when Play returns, so the full width is worked back from
    // the share showing now. With 7.9 s left, for example, the fill is 7.9 / 8 of the full width,
    // and dividing by that share gives the whole.
    const float fullWidth = fill->sizeDelta.x / (level->GetTimeLeft() / 8.0f);
    Harness().Seconds(2.1f);
    // Just under six seconds of eight left: that share of the bar, 5 + 1 points, 5 / 5 + 1 diamonds.
    EXPECT_EQ(level->textTimeLeft->text, "6");
    EXPECT_NEAR(fill->sizeDelta.x / fullWidth, level->GetTimeLeft() / 8.0f, 0.01f);
    const std::int32_t diamonds = GameDataManager::GetDiamond();
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(WaitFor([] { return GameDataManager::GetScore() > 0; }, 5));
    EXPECT_EQ(GameDataManager::GetScore(), 6);
    EXPECT_EQ(GameDataManager::GetDiamond() - diamonds, 2);
    // Time runs out after the level's eight seconds, not the configuration's fifteen.
    ASSERT_TRUE(WaitForRunningBoard());
    // Read once the next board runs, so that the loss measured below belongs to this board.
    const std::int32_t lives = GameDataManager::GetLife();
    // 8.5 s is past the level's 8 s but far short of the configuration's 15 s, so a board that had
    // fallen back to the configuration's time would still be running here.
    Harness().Seconds(8.5f);
    EXPECT_FALSE(IsBoardRunning());
    // The life is not taken in the frame the board stops but after the heart has broken, hence the
    // further wait.
    ASSERT_TRUE(WaitFor([lives] { return GameDataManager::GetLife() < lives; }, 6));
    // Another level without its own time still gives the configuration's.
    first->useCustomMaxTime = false;
    // Asked on the same controller without starting a new board, which shows that the flag is
    // looked at when the time is requested.
    EXPECT_FLOAT_EQ(level->GetCurrentMaxTime(), Configuration().maxTime);
}

TEST_F(LevelTimerTest, APauseAtSevenPointFourResumesThere) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    // The click lands when the press is released, a frame after the press.
    ASSERT_TRUE(WaitFor([&] { return level->GetTimeLeft() <= 7.4f + 1.0f / 60.0f; }));
    // The tick must be playing before the pause, or the Paused state checked below would say
    // nothing about the pause button.
    ASSERT_EQ(StateOf(Configuration().timeTickSound), platform::AudioSourceState::Playing);

    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonPause"));
    // The time actually reached, not the nominal 7.4 s, is what the later checks compare with, so
    // a frame of tap delay does not matter to them.
    const float left = level->GetTimeLeft();
    EXPECT_NEAR(left, 7.4f, 1.0f / 60.0f);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    EXPECT_EQ(StateOf(Configuration().timeTickSound), platform::AudioSourceState::Paused);
    Harness().Seconds(5);
    // Compared as equal floats, not within a frame, since a stopped clock must not lose even one
    // step in five seconds.
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);

    // What the paused screen's Continue button does.
    level->OnResumeGame();
    // Resuming the level and returning to the game canvas are two separate calls here. The clock
    // has to keep its value across both and count down again once frames run.
    Harness().Manager().SwitchCanvas(GameCanvasType::GameUI, false);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);
    EXPECT_EQ(StateOf(Configuration().timeTickSound), platform::AudioSourceState::Playing);
    Harness().Seconds(1);
    EXPECT_NEAR(level->GetTimeLeft(), left - 1.0f, 0.05f);
}

// Covers the short locked phase after an answer, when the new board exists but is not yet in play.
// Pausing or opening the hint then would interrupt the growing-in.
TEST_F(LevelTimerTest, PauseAndHintButtonsDoNothingWhileTheBoardGrowsIn) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    engine::GameObject* board = level->GetPuzzleObjectsGridLayoutGroup();
    ASSERT_TRUE(TapOdd());
    // The board object is replaced for each new board, so a changed pointer marks the moment the
    // next one has been built, before it unlocks.
    ASSERT_TRUE(WaitFor([&] { return level->GetPuzzleObjectsGridLayoutGroup() != board; }));
    ASSERT_TRUE(IsLocked()); // the new board is growing in

    // Tap succeeds here although nothing opens, so the proof that the buttons did nothing lies in
    // the canvas and panel checks below.
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonPause"));
    ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    EXPECT_FALSE(Harness().IsShown("Canvas/GameUI/PanelShowTargetToFind"));
    // The ignored taps must not leave the board stuck in its locked state either.
    EXPECT_TRUE(WaitForRunningBoard());
}

// The timer's effects, frame by frame over a whole board that runs out.
class TimerEffectsTest : public LevelTimerTest {
protected:
    // The length of one simulated frame, used to turn frame counts into seconds and to state
    // tolerances in frames.
    static constexpr float kFrame = 1.0f / 60.0f;

    // The seconds left on the board's clock each time `clip` was started, until the time is up.
    std::vector<float> StartsOf(ShortV2GameController* level, const std::string& clip) {
        std::vector<float> starts;
        // Starting from the current count leaves out clips that were played before or during Play.
        std::size_t seen = Harness().Audio().StartedClips().size();
        // 16 * 60 frames are 16 s, one more than the 15 s board, so the loop ends even if the
        // clock never stops. The stop is tested before the frame runs, so clips started in the
        // very frame the time runs out are still recorded.
        for (int frame = 0; frame < 16 * 60 && !level->IsProgressStopped(); ++frame) {
            Harness().Frames(1);
            const auto& started = Harness().Audio().StartedClips();
            // Several clips can start within one frame, so all new entries are worked through.
            // Each match gets the time left after that frame, which makes the values accurate to
            // about one frame.
            for (; seen < started.size(); ++seen) {
                if (started[seen] == clip) {
                    starts.push_back(level->GetTimeLeft());
                }
            }
        }
        return starts;
    }
};

TEST_F(TimerEffectsTest, SingleTicksComeEachSecondThenQuickenThroughTheCountDown) {
    // A clip no other part of the board plays stands for the single tick.
    const std::string tick = Configuration().notEnoughStarSound;
    ASSERT_FALSE(tick.empty());
    // Set before Play so that the whole board runs with single ticks.
    Configuration().timeSingleTickSound = tick;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    const std::vector<float> starts = StartsOf(level, tick);
    // Makes sure there are enough ticks for the gaps below to mean something. An empty or very
    // short list would otherwise skip most of the checks.
    ASSERT_GE(starts.size(), 10u);
    bool sawSecondTick = false;
    bool sawQuickTick = false;
    // A gap needs the following tick, so the last one is left out. Writing i + 1 < size() also
    // avoids the unsigned wrap that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const float left = starts[i];
        const float gap = starts[i] - starts[i + 1];
        // Ticks between 2.9 and 3.5 s are not judged, because the rhythm changes there and a gap
        // may belong partly to each side.
        if (left > 3.5f) {
            EXPECT_NEAR(gap, 1.0f, 0.05f) << "tick at " << left << " s left";
            sawSecondTick = true;
        } else if (left < 2.9f) {
            // 0.5 s apart when the count-down begins, 0.1 s at zero.
            EXPECT_NEAR(gap, left / 3.0f * 0.4f + 0.1f, 0.05f) << "tick at " << left << " s left";
            // By the formula above, the gap falls below 0.25 s once less than about 1.1 s is left,
            // so this flag shows that the ticks really did speed up. At 1.5 s the gap is still 0.3
            // s.
            sawQuickTick = sawQuickTick || gap < 0.25f;
        }
    }
    // Without these two flags the test would pass if no tick had fallen into one of the two
    // ranges.
    EXPECT_TRUE(sawSecondTick);
    EXPECT_TRUE(sawQuickTick);
}

// Samples the colour half a second before the danger threshold and a tenth of a second after it,
// so the test does not depend on the exact frame of the change.
TEST_F(TimerEffectsTest, TheBarTakesTheDangerColourInItsLastSeconds) {
    ASSERT_TRUE(Configuration().useProgressInDangerColor);
    const engine::Color danger = Configuration().progressInDangerColor;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    const auto isDanger = [&] { return level->imageTimeBarFill->color == danger; };
    ASSERT_TRUE(WaitFor([&] { return level->GetTimeLeft() < Configuration().progressInDangerTime + 0.5f; }, 16));
    EXPECT_FALSE(isDanger());
    ASSERT_TRUE(WaitFor([&] { return level->GetTimeLeft() < Configuration().progressInDangerTime - 0.1f; }, 2));
    EXPECT_TRUE(isDanger());
}

struct BarCase {
    const char* name;
    bool vertical;
};

// Runs the same check for a horizontal and a vertical bar: the size along the bar's direction
// shrinks while the other stays as it was.
class TimeBarFillTest : public TimerEffectsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(TimeBarFillTest, TheFillShrinksWithTheTimeLeftFromItsFixedEdge) {
    // The orientation is chosen before Play, so the bar is laid out for it from the start.
    Configuration().panelTimeBarVertical = GetParam().vertical;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    engine::RectTransform* fill = level->imageTimeBarFill->transform();
    // The size right after Play is the yardstick for the shares below, and the two checks that
    // follow rule out a comparison of zero with zero.
    const engine::Vector2 full = fill->RectSize();
    ASSERT_GT(full.x, 0);
    ASSERT_GT(full.y, 0);
    // The marks must go downwards, since the clock runs down and each wait carries on from where
    // the last one ended.
    for (const float left : {12.0f, 7.5f, 2.0f}) {
        ASSERT_TRUE(WaitFor([&] { return level->GetTimeLeft() <= left; }, 16));
        // Worked out from the time really left, because a wait can end up to a frame beyond its
        // mark.
        const float share = level->GetTimeLeft() / Configuration().maxTime;
        const engine::Vector2 size = fill->RectSize();
        if (GetParam().vertical) {
            EXPECT_NEAR(size.y, full.y * share, 0.01f) << left << " s left";
            EXPECT_NEAR(size.x, full.x, 0.01f);
            // The position is the middle of the fill, so half its length keeps the lower edge at
            // zero. With half the time left the fill is half as long and its middle lies at a
            // quarter of the full length.
            EXPECT_NEAR(fill->anchoredPosition.y, full.y * share * 0.5f, 0.01f);
        } else {
            EXPECT_NEAR(size.x, full.x * share, 0.01f) << left << " s left";
            EXPECT_NEAR(size.y, full.y, 0.01f);
            EXPECT_NEAR(fill->anchoredPosition.x, full.x * share * 0.5f, 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientation, TimeBarFillTest,
                         ::testing::Values(BarCase{"Horizontal", false}, BarCase{"Vertical", true}),
                         [](const ::testing::TestParamInfo<BarCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(TimerEffectsTest, TheCountDownSoundStartsOnceWhenThreeSecondsAreLeft) {
    // The count-down sound depends on this switch and on there being no single tick sound, so both
    // are confirmed before the board starts.
    ASSERT_TRUE(Configuration().playCountDownMusic);
    ASSERT_TRUE(Configuration().timeSingleTickSound.empty());
    const std::string countDown = Configuration().countDownSound;
    ASSERT_FALSE(countDown.empty());
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    const std::vector<float> starts = StartsOf(level, countDown);
    ASSERT_EQ(starts.size(), 1u);
    // The start is noted after the frame in which it happened, so two frames of tolerance are
    // allowed around 3 s.
    EXPECT_NEAR(starts[0], 3.0f, 2 * kFrame);
}

TEST_F(TimerEffectsTest, TheCountDownSoundIsLeftOutUnderSingleTicks) {
    // The tick is set and the count-down music is left as configured, so the single tick alone
    // accounts for the missing sound.
    Configuration().timeSingleTickSound = Configuration().notEnoughStarSound;
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(StartsOf(level, Configuration().countDownSound).empty());
}

TEST_F(TimerEffectsTest, ALifeGoesAfterTheBrokenHeartHasPlayedAFifthLonger) {
    // Without its sound the wait is the heart's animation and a fifth of it again.
    Configuration().oneLifeGoneSound.clear();
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    level->panelTimeIsUp = nullptr; // the heart breaks as the time runs out
    ASSERT_TRUE(WaitFor([&] { return level->IsProgressStopped(); }, 16));
    // The life counter's number is hidden while the heart breaks, so this confirms that the
    // animation began in the same frame the time ran out and that counting can start here.
    ASSERT_FALSE(level->textLife->gameObject()->activeSelf());
    const float heart = level->imageLife->GetAnimationDuration();
    // A fifth of more than 0.2 s is more than 0.04 s, which exceeds the tolerance of two frames
    // (about 0.033 s). With a shorter heart the extra fifth could not be told from the tolerance.
    ASSERT_GT(heart, 0.2f);
    int frames = 0;
    // Counts frames until the life goes, with a limit of 600 frames (10 s) so that a life that is
    // never taken fails the test instead of hanging it.
    while (GameDataManager::GetLife() == 3 && frames < 10 * 60) {
        Harness().Frames(1);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, heart * 1.2f, 2 * kFrame);
}

struct TimeUpCase {
    const char* name;
    bool withPanel;
};

class TimeIsUpTest : public LevelScreenTest, public ::testing::WithParamInterface<TimeUpCase> {
protected:
    void SetUp() override {
        LevelScreenTest::SetUp();
        UseTheConfigurationsTime();
    }
};

// Follows the sequence after the time is up, with and without the panel: the board locks, the
// panel plays if there is one, the heart breaks, then the life goes and the same sub-level starts
// again.
TEST_P(TimeIsUpTest, CostsALifeAndReplaysTheSubLevel) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    if (!GetParam().withPanel) {
        level->panelTimeIsUp = nullptr;
    }
    // Kept to tell the replayed board from this one, since the sub-level number stays the same.
    engine::GameObject* board = level->GetPuzzleObjectsGridLayoutGroup();
    ASSERT_TRUE(WaitFor([&] { return level->IsProgressStopped(); }, 16));

    // The frame in which the time ran out.
    EXPECT_TRUE(IsLocked());
    EXPECT_EQ(level->textTimeLeft->text, "0");
    const auto& started = Harness().Audio().StartedClips();
    // Searches the whole record, because other clips may have started before or after it in the
    // same frame.
    EXPECT_NE(std::find(started.begin(), started.end(), Configuration().timeIsUpSound), started.end());
    // The heart breaks at once without the panel, after the panel's sequence with it.
    EXPECT_EQ(level->textLife->gameObject()->activeSelf(), GetParam().withPanel);
    if (GetParam().withPanel) {
        EXPECT_TRUE(Harness().IsShown("Canvas/GameUI/PanelTimeIsUp"));
        PanelTimeIsUp* panel = level->panelTimeIsUp.get();
        // The small extra over the panel's own duration gets past its last frame, after which the
        // heart takes over.
        Harness().Seconds(panel->GetAnimationDuration() + 0.05f);
        EXPECT_FALSE(Harness().IsShown("Canvas/GameUI/PanelTimeIsUp"));
        EXPECT_FALSE(level->textLife->gameObject()->activeSelf());
    }
    // Neither the panel nor the start of the heart's animation takes the life. It goes when the
    // heart is done.
    EXPECT_EQ(GameDataManager::GetLife(), 3);

    // Both conditions are needed: the new board may exist while still locked, and the pointer
    // alone would not show that it is playable.
    ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && level->GetPuzzleObjectsGridLayoutGroup() != board; }, 10));
    EXPECT_EQ(GameDataManager::GetLife(), 2);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 1);
    EXPECT_EQ(level->textLife->text, "2");
    // The bar blinks after the time is up, so the new board must bring it back visible, whichever
    // phase the blinking ended in.
    EXPECT_TRUE(level->panelTimeBar->activeSelf());
    EXPECT_EQ(level->textTimeLeft->text, "15");
}

INSTANTIATE_TEST_SUITE_P(Panel, TimeIsUpTest,
                         ::testing::Values(TimeUpCase{"WithThePanel", true}, TimeUpCase{"WithoutThePanel", false}),
                         [](const ::testing::TestParamInfo<TimeUpCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(LevelTimerTest, TheBarBlinksAfterTheTimeIsUp) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitFor([&] { return level->IsProgressStopped(); }, 16));
    bool hidden = false;
    bool shownAgain = false;
    // 40 frames are two thirds of a second, in which the bar has to disappear and return at least
    // once.
    for (int frame = 0; frame < 40; ++frame) {
        Harness().Frames(1);
        hidden = hidden || !level->panelTimeBar->activeSelf();
        // Counts as shown again after a hidden frame has been seen, so a bar that stays visible
        // throughout does not pass.
        shownAgain = shownAgain || (hidden && level->panelTimeBar->activeSelf());
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
}

struct SkipCase {
    const char* name;
    bool prodRelease;
    bool skips;
};

// Starts the game itself with the release option set, in place of the base SetUp, because the kind
// of build has to be known at the start.
class DevelopmentSkipTest : public LevelScreenTest, public ::testing::WithParamInterface<SkipCase> {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.prodRelease = GetParam().prodRelease;
        Start(options);
    }
};

TEST_P(DevelopmentSkipTest, KeyNSkipsTheBoardOnlyInADevelopmentBuild) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    engine::GameObject* board = level->GetPuzzleObjectsGridLayoutGroup();
    Harness().Input().KeyDown(engine::KeyCode::N);
    // The key is held for two frames so that the game's update sees it pressed before it is
    // released.
    Harness().Frames(2);
    Harness().Input().KeyUp(engine::KeyCode::N);
    Harness().Frames(1);
    EXPECT_EQ(level->GetPuzzleObjectsGridLayoutGroup() != board, GetParam().skips);
    // A skip moves on to sub-level 2 as a solved board would, but the score stays at zero. In a
    // production build the same key leaves board and sub-level as they were.
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), GetParam().skips ? 2 : 1);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
}

INSTANTIATE_TEST_SUITE_P(Build, DevelopmentSkipTest,
                         ::testing::Values(SkipCase{"Production", true, false}, SkipCase{"Development", false, true}),
                         [](const ::testing::TestParamInfo<SkipCase>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
} // namespace zelvoria::testing
