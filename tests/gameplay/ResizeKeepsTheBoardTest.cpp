// A resized window, or one that changes shape, in each state of the level screen: the game goes on
// with the very board that was being played, laid out at once in the space the head-up display
// leaves, in the player's colour scheme; and the board can be finished.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/hint/PanelShowTargetToFind.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "shell/DisplayUtil.h"

namespace zelvoria::testing {
namespace {

// Takes the level screen into one of five states, resizes the window there and checks that the
// screen object, board, clock and diamonds come through unchanged. Reach makes the state, PlayOn
// leads back to a running board, and the layout checks measure world corners in between and
// afterwards. These helpers all work on _level, so the test has to fill it from Play before
// calling them. A second fixture plays a 7 × 7 board in very small windows and measures a tile in
// real pixels.
enum class LevelState { Running, Paused, HintOpen, TimeIsUp, AnswerShown };

struct WindowSize {
    int width;
    int height;
};

// GoogleTest finds PrintTo through the argument's type, so a failure shows the case's name instead
// of its raw bytes.
struct ResizeCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    LevelState state;
    WindowSize from;
    WindowSize to;

    friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }
};

struct Box {
    float left, bottom, right, top;
};

// Corner 0 is read as the lower left and corner 2 as the upper right, which describes the whole
// object only while it is not rotated.
Box BoxOf(const engine::GameObject& object) {
    const std::array<engine::Vector2, 4> corners = object.transform()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Two boxes overlap when each starts before the other ends on both axes, by more than kTouch. With
// a.right at 100, a b.left of 99.6 is not below 99.5 and counts as touching, while 99 counts as
// overlapping if the other three tests hold too.
bool Overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 0.5f; // edges that meet do not overlap
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
           b.bottom < a.top - kTouch;
}

class ResizeKeepsTheBoard : public LevelScreenTest, public ::testing::WithParamInterface<ResizeCase> {
protected:
    // The window gets its first size through the options, before anything is laid out. Dark mode
    // is set after Start and before the test calls Play, and the colour checks rely on it.
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().from.width;
        options.height = GetParam().from.height;
        Start(options);
        GameDataManager::SetDarkMode(true);
    }

    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    // Each branch confirms that its state was really reached, so that a resize is not tested in
    // the wrong one.
    void Reach(LevelState state) {
        switch (state) {
        case LevelState::Running: break;
        case LevelState::Paused:
            ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonPause"));
            ASSERT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
            break;
        case LevelState::HintOpen:
            ASSERT_TRUE(Harness().Tap("Canvas/GameUI/Hud/ButtonShowTargetToFind"));
            ASSERT_TRUE(_level->_panelShowTargetToFind->IsPanelDisplaying());
            break;
        case LevelState::TimeIsUp:
            // Nothing is tapped here: the state comes from letting the board's clock run out.
            ASSERT_TRUE(WaitFor([this] { return _level->panelTimeIsUp->gameObject()->activeSelf(); }, 20));
            break;
        case LevelState::AnswerShown:
            ASSERT_TRUE(TapOdd());
            // The lock shows that the answer is still being presented, so the resize falls between
            // two boards.
            ASSERT_TRUE(IsLocked());
            break;
        }
    }

    // Back to a running board the way a player would from each state.
    void PlayOn(LevelState state) {
        // After a timeout or an answer no tap is needed, as the game moves on to its next board by
        // itself and waiting is enough. Only the pause menu and the hint card have to be closed by
        // hand.
        switch (state) {
        case LevelState::Running:
        case LevelState::TimeIsUp:
        case LevelState::AnswerShown: break;
        case LevelState::Paused: ASSERT_TRUE(Harness().Tap("Canvas/GamePausedMenu/ButtonContinue")); break;
        case LevelState::HintOpen:
            ASSERT_TRUE(Harness().Tap("Canvas/GameUI/PanelShowTargetToFind/Card/ButtonClose"));
            break;
        }
        ASSERT_TRUE(WaitForRunningBoard());
    }

    // Every shown part of the head-up display the board covers, share button and banner included.
    std::vector<std::string> HudPartsUnderTheBoard() {
        // Lays out first, so that the corners read below belong to the current window and not to
        // the one before it.
        Harness().Engine().UpdateLayout();
        const Box board = BoxOf(*_level->GetPuzzleObjectsGridLayoutGroup());
        std::vector<const engine::GameObject*> parts;
        // Only direct children are gathered. Hidden ones are dropped further down by the active
        // check, since a part that is not shown may lie under the board.
        const engine::GameObject* hud = Harness().Find("Canvas/GameUI/Hud");
        for (int i = 0; i < hud->childCount(); ++i) {
            parts.push_back(hud->GetChild(i));
        }
        // The share button and the banner hang outside the Hud object, so the loop over its
        // children does not reach them.
        parts.push_back(Harness().Find("Canvas/GameUI/ButtonShare"));
        parts.push_back(Harness().Find("SimulatedAdsOverlay/BannerStrip"));
        std::vector<std::string> covered;
        for (const engine::GameObject* part : parts) {
            if (part->IsActiveInHierarchy() && Overlap(board, BoxOf(*part))) {
                covered.push_back(part->name());
            }
        }
        return covered;
    }

    // The limits are in canvas units. The board's width must reach 0.55 of the canvas's shorter
    // side: on a canvas of 540 × 960 units that is at least 297.
    void ExpectBoardLaidOutForTheWindow() {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the names of the covered parts. The call also updates the layout, so it has to come
        // before the boxes below are read.
        EXPECT_EQ(HudPartsUnderTheBoard(), std::vector<std::string>{});
        const Box board = BoxOf(*_level->GetPuzzleObjectsGridLayoutGroup());
        const engine::Vector2 canvas =
            engine::Canvas::SizeFor(Harness().Find("Canvas")->GetComponent<engine::Canvas>());
        EXPECT_GE(board.left, 0.0f);
        EXPECT_LE(board.right, canvas.x);
        EXPECT_LE(board.top, canvas.y);
        // As large as the space allows: the smaller side of what the head-up display leaves.
        EXPECT_GE(board.right - board.left, 0.55f * std::min(canvas.x, canvas.y));
        // The time bar's fill stays inside the bar, whichever shape the level first showed in.
        const Box bar = BoxOf(*Harness().Find("Canvas/GameUI/Hud/PanelTimeBar"));
        const Box fill = BoxOf(*_level->imageTimeBarFill->gameObject());
        EXPECT_GE(fill.left, bar.left);
        EXPECT_LE(fill.right, bar.right);
        // A strict comparison, so a fill squeezed to no width fails even though it would lie
        // inside the bar.
        EXPECT_GT(fill.right, fill.left);
    }

    // Null until the test body stores the result of Play.
    ShortV2GameController* _level = nullptr;
};

TEST_P(ResizeKeepsTheBoard, TheGameGoesOnWithItsBoardLaidOutForTheNewWindow) {
    const ResizeCase& c = GetParam();
    // Enough for the hint, which costs 25 diamonds, so the HintOpen cases can open the panel and
    // keep 5.
    GameDataManager::SetDiamond(30);
    _level = Play(0, 1, 3);
    ASSERT_NE(_level, nullptr);
    Reach(c.state);
    // These values are noted after Reach, so the price of the hint and the time already played are
    // part of them and only the resize can make a difference.
    engine::GameObject* board = _level->GetPuzzleObjectsGridLayoutGroup();
    const GameCanvasType shown = Harness().ActiveType();
    const float timeLeft = _level->GetTimeLeft();
    const std::int32_t diamonds = GameDataManager::GetDiamond();

    Harness().Resize(c.to.width, c.to.height);
    Harness().Frames(2);

    // What was shown is still shown, with the same board, and the clock kept its time.
    EXPECT_EQ(Harness().ActiveType(), shown);
    // Checks both directions: with the game canvas showing, the active screen must be this very
    // level object, and with the pause menu showing it must be another one.
    EXPECT_EQ(Harness().ActiveScreen() == _level, shown == GameCanvasType::GameUI);
    EXPECT_EQ(_level->GetPuzzleObjectsGridLayoutGroup(), board);
    EXPECT_EQ(board->parent(), _level->_gamePanel.get());
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
    EXPECT_EQ(GameDataManager::GetLevelSubIndex(), 1);
    EXPECT_EQ(GameDataManager::GetDiamond(), diamonds);
    // A running clock goes on during the two frames above, so its time is compared only in the
    // states that hold it still.
    if (c.state != LevelState::Running) {
        EXPECT_FLOAT_EQ(_level->GetTimeLeft(), timeLeft);
    }
    // The other states have their layout checked after PlayOn, once a board is running again.
    if (c.state == LevelState::Running) {
        ExpectBoardLaidOutForTheWindow();
    }
    // The pause menu wears the main background colour and the level screen the in-game one, so the
    // expected colour follows the canvas that is showing.
    EXPECT_EQ(Harness().ActiveScreen()->canvasPanel->GetComponent<engine::Image>()->color,
              shown == GameCanvasType::GameUI ? Configuration().darkModeOnGameBGColor
                                              : Configuration().darkModeOnMainBGColor);

    PlayOn(c.state);
    // The same level object must be back, not a newly made one, as everything below still goes
    // through _level.
    ASSERT_EQ(Harness().ActiveScreen(), _level);
    // A timed-out or answered board is finished, so play must go on with a different one. In the
    // other three states the player returns to the board left behind.
    const bool sameBoard =
        c.state == LevelState::Running || c.state == LevelState::Paused || c.state == LevelState::HintOpen;
    EXPECT_EQ(_level->GetPuzzleObjectsGridLayoutGroup() == board, sameBoard);
    // Play began with 3 lives and running out of time takes one, leaving 2. A pause, a hint, a
    // correct answer or the resize itself takes none.
    EXPECT_EQ(GameDataManager::GetLife(), c.state == LevelState::TimeIsUp ? 2 : 3);
    EXPECT_EQ(_level->_gamePanel->GetComponent<engine::Image>()->color, Configuration().darkModeOnGameBGColor);
    ExpectBoardLaidOutForTheWindow();

    // And the player finishes the board.
    const std::int32_t score = GameDataManager::GetScore();
    ASSERT_TRUE(TapOdd());
    // The score is waited for, not read straight after the tap, because it need not rise in the
    // same frame.
    ASSERT_TRUE(WaitFor([&] { return GameDataManager::GetScore() > score; }, 5));
}

constexpr WindowSize kTall{540, 960};
constexpr WindowSize kWide{1280, 720};
// Still taller than wide, so moving here from kTall changes the size but keeps the orientation.
constexpr WindowSize kSmallPortrait{400, 560};

// Every state is resized in both directions, tall to wide and back. Running also gets a shrink
// that stays portrait, where the layout must follow the size alone.
INSTANTIATE_TEST_SUITE_P(
    StatesAndShapes, ResizeKeepsTheBoard,
    ::testing::Values(ResizeCase{"RunningTallToWide", LevelState::Running, kTall, kWide},
                      ResizeCase{"RunningWideToTall", LevelState::Running, kWide, kTall},
                      ResizeCase{"RunningTallToSmallPortrait", LevelState::Running, kTall, kSmallPortrait},
                      ResizeCase{"PausedTallToWide", LevelState::Paused, kTall, kWide},
                      ResizeCase{"PausedWideToTall", LevelState::Paused, kWide, kTall},
                      ResizeCase{"HintOpenTallToWide", LevelState::HintOpen, kTall, kWide},
                      ResizeCase{"HintOpenWideToTall", LevelState::HintOpen, kWide, kTall},
                      ResizeCase{"TimeIsUpTallToWide", LevelState::TimeIsUp, kTall, kWide},
                      ResizeCase{"TimeIsUpWideToTall", LevelState::TimeIsUp, kWide, kTall},
                      ResizeCase{"AnswerShownTallToWide", LevelState::AnswerShown, kTall, kWide},
                      ResizeCase{"AnswerShownWideToTall", LevelState::AnswerShown, kWide, kTall}),
    [](const ::testing::TestParamInfo<ResizeCase>& tested) { return std::string(tested.param.name); });

struct MinimumCase {
    const char* name;
    WindowSize window;
};

// Opens the game at the case's size from the start, so no resize is involved here.
class SmallestWindow : public LevelScreenTest, public ::testing::WithParamInterface<MinimumCase> {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().window.width;
        options.height = GetParam().window.height;
        Start(options);
    }
};

TEST_P(SmallestWindow, KeepsTheTilesOfASevenBySevenBoardComfortablyTappable) {
    // The first board of a level with a 7 × 7 grid.
    std::int32_t levelIndex = -1;
    // Both indices start at -1, meaning not found. The inner break leaves only the list of boards,
    // and the outer loop then stops because levelIndex is no longer negative.
    std::int32_t subIndex = -1;
    for (std::size_t i = 0; i < Configuration().puzzleLevels.size() && levelIndex < 0; ++i) {
        const auto& boards = Configuration().puzzleLevels[i]->puzzleLevelDataList;
        for (std::size_t j = 0; j < boards.size(); ++j) {
            const PuzzleObjectsGridLayoutGroup* grid = boards[j].puzzleObjectsGridLayoutGroupTemplate.get();
            // A template counts only if its board uses it, and a board may have none, so the null
            // check must come before the row size is read.
            if (boards[j].useCustomPuzzleObjectsGridLayout && grid != nullptr && grid->puzzleObjectsSizeInaRow == 7) {
                levelIndex = static_cast<std::int32_t>(i);
                subIndex = static_cast<std::int32_t>(j);
                break;
            }
        }
    }
    ASSERT_GE(levelIndex, 0) << "the content has a 7 x 7 board";
    ASSERT_NE(Play(levelIndex, subIndex, 3), nullptr);
    Harness().Engine().UpdateLayout();
    // A common least size of a touch target: 44 pixels a side.
    constexpr float kComfortablePixels = 44.0f;
    // Corners are in canvas units, while a finger meets pixels. At a scale of 0.75, a tile 60
    // units wide is 45 pixels and passes, while one of 58 units is 43.5 and fails.
    const float scale = engine::Canvas::ScaleFactorFor(Harness().Find("Canvas")->GetComponent<engine::Canvas>());
    const Box tile = BoxOf(*OddTile());
    EXPECT_GE((tile.right - tile.left) * scale, kComfortablePixels);
    EXPECT_GE((tile.top - tile.bottom) * scale, kComfortablePixels);
    // 7 × 7 tiles: confirms that the board measured is the one the search picked.
    EXPECT_EQ(Level()->GetPuzzleObjectsGridLayoutGroup()->childCount(), 49);
}

// Covers both minimum sides together, a square of the minimum height, and each minimum side beside
// a much longer other side.
INSTANTIATE_TEST_SUITE_P(
    Windows, SmallestWindow,
    ::testing::Values(MinimumCase{"Smallest", {DisplayUtil::kMinimumWindowWidth, DisplayUtil::kMinimumWindowHeight}},
                      MinimumCase{"SmallestSquare",
                                  {DisplayUtil::kMinimumWindowHeight, DisplayUtil::kMinimumWindowHeight}},
                      MinimumCase{"NarrowAndTall", {DisplayUtil::kMinimumWindowWidth, 1000}},
                      MinimumCase{"LowAndWide", {1200, DisplayUtil::kMinimumWindowHeight}}),
    [](const ::testing::TestParamInfo<MinimumCase>& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace zelvoria::testing
