// Building a board: where the odd tile goes, which grid template a screen shape gets, and taps
// that come while the board is not running.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/LevelContent.h"
#include "shell/DisplayUtil.h"

namespace zelvoria::testing {
namespace {

// Builds boards on a started level screen, mostly by calling PreparePuzzleLevel or OnStartLevel
// directly, and inspects the resulting tiles, colours, template and lock. Many tests first use
// Play to reach a running board, then change the configuration or the current level data and build
// again, so the change shows on the next board. The helpers here find the odd tile by its
// component and compare its place with what the controller recorded. Other tests send taps at
// moments when the board should not accept them, and the last ones measure the board and its tiles
// in several window shapes and grid sizes.
class BoardPreparationTest : public LevelScreenTest {
protected:
    // The place of the odd tile among the board's tiles, checked against what the board recorded.
    std::int32_t OddPlace() {
        engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();
        // Stays -1 when no tile is odd, which no expected place matches.
        std::int32_t place = -1;
        for (int i = 0; i < board->childCount(); ++i) {
            if (board->GetChild(i)->GetComponent<PuzzleOddObject>() != nullptr) {
                EXPECT_EQ(place, -1) << "a board has exactly one odd tile";
                place = i;
            }
        }
        return place;
    }

    // Builds `boards` boards of the current sub-level and counts those whose odd tile stayed where
    // the previous board had it.
    int RepeatsOver(int boards) {
        // Needs a sub-level with random placing: a fixed place is not written to the controller's
        // last used index, so the comparison in the loop would fail there.
        int repeats = 0;
        std::int32_t previous = OddPlace();
        for (int i = 0; i < boards; ++i) {
            Level()->PreparePuzzleLevel();
            const std::int32_t place = OddPlace();
            EXPECT_EQ(place, Level()->GetLastUsedPuzzleOddObjectIndex());
            EXPECT_EQ(place, Level()->GetCurrentPuzzleLevelData()->puzzleOddObjectIndex);
            // The comparison is with the board just before, so a tile that stays put for three
            // boards in a row counts as two repeats.
            repeats += place == previous ? 1 : 0;
            previous = place;
        }
        return repeats;
    }
};

TEST_F(BoardPreparationTest, TheOddTileRarelyStaysWhereItWas) {
    ASSERT_NE(Play(0, 1, 3), nullptr); // a 2 × 2 board with a random odd place
    // A fixed seed gives the same draws on each run, so the count below does not vary by luck.
    engine::Random::InitState(20240601);
    // Three draws that all hit the previous place: 1 in 64 boards on four tiles.
    EXPECT_LE(RepeatsOver(400), 20);
}

TEST_F(BoardPreparationTest, WithoutTheRuleTheOddTileRepeatsByChance) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    Configuration().dontPlacePuzzleOddObjectAtSameIndexAtNextGame = false;
    engine::Random::InitState(20240601);
    // One draw: 1 in 4.
    EXPECT_GE(RepeatsOver(400), 60);
}

TEST_F(BoardPreparationTest, AFixedPlaceKeepsTheOddTileThereAndLeavesTheRandomPlaceAlone) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // Read before the switch to the fixed board, so the last check can show that five fixed builds
    // left it as it was.
    const std::int32_t randomPlace = Level()->GetLastUsedPuzzleOddObjectIndex();
    GameDataManager::SetLevelSubIndex(0); // level 1's first board has its odd tile at place 3
    ASSERT_FALSE(Level()->GetCurrentPuzzleLevelData()->placePuzzleOddObjectRandomly);
    for (int i = 0; i < 5; ++i) {
        Level()->PreparePuzzleLevel();
        EXPECT_EQ(OddPlace(), 3);
    }
    EXPECT_EQ(Level()->GetLastUsedPuzzleOddObjectIndex(), randomPlace);
}

TEST_F(BoardPreparationTest, ASingleTileBoardIsTheOddTile) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // The inactive parent keeps the copied grid out of the running scene while it serves as a
    // template.
    engine::GameObject* holder = engine::GameObject::Create("OneTileGrid", nullptr);
    holder->SetActive(false);
    // A copy is changed rather than the configured template, which other boards may share.
    engine::GameObject* grid = engine::Instantiate(
        Configuration().puzzleLevels[0]->puzzleLevelDataList[1].puzzleObjectsGridLayoutGroupTemplate->gameObject(),
        holder);
    auto* oneTile = grid->GetComponent<PuzzleObjectsGridLayoutGroup>();
    oneTile->puzzleObjectsSize = 1;
    // The copy still refers to the grids for other screen shapes. Clearing both leaves the
    // one-tile grid as the only choice, whatever the window's shape.
    oneTile->mediumAspectRatio = nullptr;
    oneTile->lowAspectRatio = nullptr;
    PuzzleLevelData* data = Level()->GetCurrentPuzzleLevelData();
    data->puzzleObjectsGridLayoutGroupTemplate = oneTile;
    for (int i = 0; i < 3; ++i) {
        Level()->PreparePuzzleLevel();
        EXPECT_EQ(Level()->GetPuzzleObjectsGridLayoutGroup()->childCount(), 1);
        EXPECT_EQ(OddPlace(), 0);
        // One tile less the odd one leaves no same tiles, so the list has to cope with being
        // empty.
        EXPECT_TRUE(Level()->puzzleSameObjectsList.empty());
    }
}

TEST_F(BoardPreparationTest, EachBoardReplacesThePreviousOneAtOnce) {
    const auto [levelIndex, boardIndex] = FirstBoardOfGrid(3);
    ShortV2GameController* level = Play(levelIndex, boardIndex, 3);
    ASSERT_NE(level, nullptr);
    engine::GameObject* gamePanel = level->_gamePanel.get();
    const int children = gamePanel->childCount();
    // The reference reads as null once its object is destroyed, where a raw pointer would dangle.
    // No frame runs between the build and the check, so a removal put off to the end of the frame
    // would fail.
    engine::Ref<engine::GameObject> previous(level->GetPuzzleObjectsGridLayoutGroup());
    level->PreparePuzzleLevel();
    EXPECT_EQ(previous.get(), nullptr);
    EXPECT_EQ(gamePanel->childCount(), children);
    EXPECT_EQ(level->GetPuzzleObjectsGridLayoutGroup()->childCount(), 9);
    // Nine tiles less the odd one; entries left over from the previous board would make the list
    // longer.
    EXPECT_EQ(level->puzzleSameObjectsList.size(), 8u);
}

TEST_F(BoardPreparationTest, WithoutGrowInPlayStartsOnTheNextFrameAtFullSize) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    Configuration().animatePuzzleObjectsOnBegin = false;
    // Play has left the game unlocked. Locking it again is what lets the checks below show that
    // the new board releases the lock, and when.
    Harness().Manager().LockGame();
    Level()->PreparePuzzleLevel();
    EXPECT_TRUE(IsLocked());
    Harness().Frames(1);
    EXPECT_FALSE(IsLocked());
    EXPECT_EQ(OddTile()->transform()->localScale, engine::Vector3(1, 1, 1));
}

TEST_F(BoardPreparationTest, TilesGrowInAndPlayStartsWhenTheyAreFullSize) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    Harness().Manager().LockGame();
    Level()->PreparePuzzleLevel();
    EXPECT_EQ(OddTile()->transform()->localScale, engine::Vector3(0, 0, 0));
    Harness().Seconds(0.1f);
    EXPECT_TRUE(IsLocked());
    // 0.1 + 0.15 makes 0.25 seconds since the build: the growing must end after the first check
    // and before this one.
    Harness().Seconds(0.15f);
    EXPECT_FALSE(IsLocked());
    EXPECT_NEAR(OddTile()->transform()->localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(SameTile(0)->transform()->localScale.y, 1.0f, 1e-4f);
}

TEST_F(BoardPreparationTest, TapsWhileTheBoardGrowsInAreIgnored) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    Harness().Manager().LockGame();
    Level()->PreparePuzzleLevel();
    Harness().Seconds(0.12f); // the tiles are on screen, still growing
    // True here says that the tap was delivered, not that the board accepted it.
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(WaitForRunningBoard());
    // An accepted tap shows its effects with a delay, so the score and the marker are read only
    // after time for them to appear.
    Harness().Seconds(1.5f);
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_FALSE(Level()->GetPuzzleOddObject()->_imageMarker->activeSelf());
    EXPECT_TRUE(IsBoardRunning());
}

TEST_F(BoardPreparationTest, ASecondTapAfterAnAnswerIsIgnored) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    ASSERT_TRUE(TapOdd());
    engine::GameObject* same = SameTile(0);
    ASSERT_TRUE(Harness().Tap(same));
    EXPECT_FALSE(same->GetComponent<PuzzleNotOddObject>()->_imageMarker->activeSelf());
    // Waiting for the first tap's score gives the second one time to take effect; the three lives
    // then show that it cost nothing.
    ASSERT_TRUE(WaitFor([] { return GameDataManager::GetScore() > 0; }, 5));
    EXPECT_EQ(GameDataManager::GetLife(), 3);
}

TEST_F(BoardPreparationTest, TheColourSchemeColoursTheScreenBoardAndBar) {
    // Set before Play, because the colours are applied when the level starts.
    GameDataManager::SetDarkMode(true);
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    const GameConfiguration& c = Configuration();
    const auto colourOf = [](engine::GameObject* object) { return object->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(colourOf(level->_gamePanel.get()), c.darkModeOnGameBGColor);
    EXPECT_EQ(colourOf(level->GetPuzzleObjectsGridLayoutGroup()), c.darkModeOnPuzzleObjectsGridColor);
    EXPECT_EQ(level->imageTimeBarFill->color, c.darkModeOnImageTimeBarFillColor);
    EXPECT_EQ(level->textLevel->color, c.darkModeOnImageTimeBarBGColor);
    // The text counts from one, so level index 0 and sub-level index 1 read as 1 and 2.
    EXPECT_EQ(level->textLevel->text, "Level 1/2");

    GameDataManager::SetDarkMode(false);
    // Starting the level again applies the changed setting. The grid is fetched anew afterwards
    // rather than kept from before.
    level->OnStartLevel();
    EXPECT_EQ(colourOf(level->_gamePanel.get()), c.darkModeOffMainBGColor);
    EXPECT_EQ(colourOf(level->GetPuzzleObjectsGridLayoutGroup()), c.darkModeOffPuzzleObjectsGridColor);
    EXPECT_EQ(level->imageTimeBarFill->color, c.darkModeOffImageTimeBarFillColor);
    EXPECT_EQ(level->textLevel->color, c.darkModeOffImageTimeBarBGColor);
}

TEST_F(BoardPreparationTest, ABoardsOwnColoursWinOverTheScheme) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    PuzzleLevelData* data = Level()->GetCurrentPuzzleLevelData();
    // Each custom colour has its own switch, and here all three are on.
    data->useCustomPuzzleObjectsGridColor = true;
    data->customPuzzleObjectsGridColor = {0.1f, 0.2f, 0.3f, 1};
    data->useCustomimageTimeBarFillColor = true;
    data->customImageTimeBarFillColor = {0.4f, 0.5f, 0.6f, 1};
    data->useCustomBackgroundColor = true;
    data->customBackgroundColor = {0.7f, 0.8f, 0.9f, 1};
    Level()->OnStartLevel();
    EXPECT_EQ(Level()->GetPuzzleObjectsGridLayoutGroup()->GetComponent<engine::Image>()->color,
              data->customPuzzleObjectsGridColor);
    EXPECT_EQ(Level()->imageTimeBarFill->color, data->customImageTimeBarFillColor);
    EXPECT_EQ(Level()->_gamePanel->GetComponent<engine::Image>()->color, data->customBackgroundColor);
}

// templateSuffix is appended to Grid3x3 to form the expected template name; an empty one means the
// base template.
struct ShapeCase {
    const char* name;
    int width;
    int height;
    const char* templateSuffix;
    bool hudInAColumn; // the head-up display beside the board rather than above it
};

class BoardShapeTest : public LevelScreenTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // The window size has to be known before the game starts, so the start happens here with the
    // size of the case.
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        Start(options);
    }
};

TEST_P(BoardShapeTest, TheGridTemplateFollowsTheScreenShape) {
    const ShapeCase& c = GetParam();
    const auto [levelIndex, boardIndex] = FirstBoardOfGrid(3);
    ShortV2GameController* level = Play(levelIndex, boardIndex, 3);
    ASSERT_NE(level, nullptr);
    Harness().Engine().UpdateLayout();
    const engine::RectTransform* hud = Harness().Find("Canvas/GameUI/Hud")->transform();
    // A right anchor of 0 ties the display to the left edge, which is how a column is told from a
    // row across the top.
    EXPECT_EQ(hud->anchorMax.x == 0.0f, c.hudInAColumn);
    EXPECT_EQ(level->GetCurrentGridLayoutGroupTemplateToUse()->gameObject()->name(),
              std::string("Grid3x3") + c.templateSuffix);
    // The board is square, inside the screen and clear of the counters.
    Harness().Engine().UpdateLayout();
    // Corner 0 is used as the bottom left and corner 2 as the top right, so their differences are
    // the board's width and height.
    const auto corners = level->GetPuzzleObjectsGridLayoutGroup()->transform()->GetWorldCorners();
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    EXPECT_NEAR(width, height, 0.5f);
    EXPECT_GE(width, 300.0f);
    const engine::Vector2 canvas = engine::Canvas::SizeFor(nullptr);
    EXPECT_GE(corners[0].x, 0.0f);
    EXPECT_LE(corners[2].x, canvas.x);
    EXPECT_GE(corners[0].y, 50.0f); // above the banner
    EXPECT_LE(corners[2].y, canvas.y);
}

// Height over width is about 1.85, 1.7, 1.5 and 0.56. The last two share the low template, but
// only the landscape window, wider than it is high, moves the counters beside the board.
INSTANTIATE_TEST_SUITE_P(Shapes, BoardShapeTest,
                         ::testing::Values(ShapeCase{"Tall", 540, 1000, "", false},
                                           ShapeCase{"Medium", 540, 918, "4MediumAspectRatio", false},
                                           // A low aspect ratio, but portrait: the tall layout.
                                           ShapeCase{"Low", 640, 960, "4LowAspectRatio", false},
                                           ShapeCase{"Landscape", 1280, 720, "4LowAspectRatio", true}),
                         [](const ::testing::TestParamInfo<ShapeCase>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
} // namespace zelvoria::testing

namespace zelvoria::testing {
namespace {

// The content check measures each picture at the size the board shows it in the default window;
// that size must be the one the level screen really gives a tile.
TEST_F(BoardPreparationTest, TilesInTheDefaultWindowAreAsLargeAsTheContentCheckMeasuresThem) {
    for (std::int32_t size = kSmallestGridSize; size <= kLargestGridSize; ++size) {
        SCOPED_TRACE(std::to_string(size) + "x" + std::to_string(size));
        Start({}); // a fresh game in the default window for each grid
        const auto [levelIndex, boardIndex] = FirstBoardOfGrid(size);
        ASSERT_NE(Play(levelIndex, boardIndex, 3), nullptr);
        Harness().Seconds(1.0f); // the board has grown in
        const auto corners = OddTile()->transform()->GetWorldCorners();
        // Taking the extremes over all the corners gives the tile's extent without relying on
        // their order.
        float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
        for (const engine::Vector2& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
        EXPECT_NEAR(right - left, float(TileSideOnScreen(size)), 1.0f);
        EXPECT_NEAR(top - bottom, float(TileSideOnScreen(size)), 1.0f);
    }
}

} // namespace
} // namespace zelvoria::testing
