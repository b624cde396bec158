// The game played from the keyboard alone: the arrow keys, Return and P, never the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "gameplay/FocusPlay.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

using engine::KeyCode;

// Wraps FocusPlay and supplies the two parts that belong to the keyboard: how an arrow is sent and
// how an ad is closed. A test steers, presses through the harness, then waits on a condition,
// since a board may be followed by an ad before the next one runs.
class KeyboardPlayTest : public ::testing::Test {
protected:
    [[nodiscard]] GameHarness& Game() { return _game; }
    [[nodiscard]] engine::KeyboardFocus& Focus() { return _play.Focus(); }
    [[nodiscard]] ShortV2GameController* Level() { return _play.Level(); }
    [[nodiscard]] engine::GameObject* OddTile() { return _play.OddTile(); }
    [[nodiscard]] bool IsBoardRunning() { return _play.IsBoardRunning(); }
    [[nodiscard]] std::string FocusedName() { return _play.FocusedName(); }

    // Frames until `condition` holds; an ad that offers its close button is closed with Return.
    bool WaitFor(const std::function<bool()>& condition, float maxSeconds = 30.0f) {
        return _play.WaitFor(
            condition,
            [this] {
                // Counted here and nowhere else, so a test can tell that an ad really was closed
                // by the key.
                _game.Key(KeyCode::Enter);
                ++_adsClosedByKey;
            },
            maxSeconds);
    }

    // Arrow keys towards `target` until the focus is on it.
    bool SteerTo(const engine::GameObject* target, int maxKeys = 24) {
        // FocusPlay picks the arrow for each step, and the callback turns it into a key press on
        // the harness.
        return _play.SteerTo(
            target, [this](KeyCode key) { _game.Key(key); }, maxKeys);
    }

    [[nodiscard]] int AdsClosedByKey() const { return _adsClosedByKey; }

private:
    GameHarness _game;
    // Built from _game, so it must stay declared after it: members are constructed in the order of
    // declaration.
    FocusPlay _play{_game};
    int _adsClosedByKey = 0;
};

TEST_F(KeyboardPlayTest, AWholeLevelIsPlayedWithTheArrowKeysAndReturnAlone) {
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_FALSE(Focus().IsShown()) << "a player who has not touched the keys sees no focus";

    Game().Key(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "ButtonPlay") << "coming in from the top, the focus lands on the first button";
    Game().Key(KeyCode::Enter);
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameUI);

    // The first level's own list sets the number of rounds, so the test follows the content if
    // boards are added or removed.
    const auto& boards = Game().Manager().GetGameConfiguration()->puzzleLevels[0]->puzzleLevelDataList;
    for (std::size_t board = 0; board < boards.size(); ++board) {
        ASSERT_TRUE(WaitFor([this] { return IsBoardRunning(); })) << "board " << board << " never ran";
        // The sub-index counts from zero like the loop, so a board that was skipped or played
        // twice shows up here.
        ASSERT_EQ(GameDataManager::GetLevelSubIndex(), static_cast<std::int32_t>(board));
        // Kept to tell this board from the next one: the wait below ends when OddTile() gives
        // another object.
        engine::GameObject* odd = OddTile();
        ASSERT_TRUE(SteerTo(odd)) << "board " << board << ": the focus never reached the odd tile, it is on "
                                  << FocusedName();
        // Return and Space both press.
        Game().Key(board % 2 == 0 ? KeyCode::Enter : KeyCode::Space);
        EXPECT_TRUE(Game().Manager().IsGameLocked()) << "board " << board << ": the key answered nothing";
        // The last board has no successor, so the level screen going away ends the wait as well.
        ASSERT_TRUE(WaitFor([this, odd] { return OddTile() != odd || !Game().IsShown("Canvas/GameUI"); }))
            << "board " << board << " was never followed by another";
    }
    ASSERT_TRUE(WaitFor([this] { return Game().ActiveType() == GameCanvasType::LevelCompletedMenu; }));
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 1);
    EXPECT_EQ(GameDataManager::GetLife(), 4) << "every answer was right: the three lives and the level's one";
    EXPECT_GE(AdsClosedByKey(), 1) << "the interstitial of the fifth board came and went by the keys too";
    EXPECT_EQ(Game().Input().QueuedCount(), 0u);
}

TEST_F(KeyboardPlayTest, PPausesARunningBoardAsThePauseButtonAndPCarriesOn) {
    Game().Key(KeyCode::P);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu) << "nothing to pause on the main menu";
    Game().Key(KeyCode::Down);
    Game().Key(KeyCode::Enter);
    ASSERT_TRUE(WaitFor([this] { return IsBoardRunning(); }));
    // Leaves the focus on the odd tile, which the check after the pause expects to find there
    // again.
    ASSERT_TRUE(SteerTo(OddTile()));
    engine::GameObject* odd = OddTile();
    // Read after the steering, because each key press on the way runs the clock.
    const float timeLeft = Level()->GetTimeLeft();

    // Drops the sounds of the menu and the steering, so a click found below can only come from P.
    Game().Audio().ClearStartedClips();
    Game().Key(KeyCode::P);
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GamePausedMenu);
    const SoundClip& click = Game().Manager().GetGameConfiguration()->buttonClickedSound;
    const auto& started = Game().Audio().StartedClips();
    EXPECT_NE(std::find(started.begin(), started.end(), click), started.end()) << "the pause button's sound";
    // Long enough for the same press to show if it were also taken by the pause screen.
    Game().Seconds(2);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GamePausedMenu) << "the key that paused does not also carry on";

    Game().Key(KeyCode::P);
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
    Game().Frames(1);
    EXPECT_FALSE(Game().Manager().IsGameLocked());
    EXPECT_EQ(OddTile(), odd) << "the same board goes on";
    // At 60 frames a second 0.05 s is three frames, which covers the few that run around the two
    // presses.
    EXPECT_NEAR(Level()->GetTimeLeft(), timeLeft, 0.05f) << "the clock stood still while paused";
    EXPECT_EQ(Focus().focused(), odd) << "the focus is back on the tile it was on";

    Game().Manager().DisplayMessage("A message over the board");
    Game().Key(KeyCode::P);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI) << "a message up keeps the keys to itself";
}

} // namespace
} // namespace zelvoria::testing
