// The board's own layout, on a bare panel: square, as large as the space the panel leaves, placed
// by verticalPlace, its cells filling it. The level screen's tests see the same through the
// whole scene; these reach the fitting alone.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/Engine.h"
#include "gameplay/PuzzleBoardArea.h"
#include "gameplay/PuzzleBoardFitter.h"
#include "platform/headless/HeadlessEngine.h"

namespace {

using engine::GameObject;
using engine::GridLayoutGroup;
using engine::Vector2;
using zelvoria::PuzzleBoardArea;
using zelvoria::PuzzleBoardFitter;

struct FitCase {
    const char* name;
    Vector2 panel;       // the panel the board is cloned under
    float verticalPlace; // 0 bottom … 1 top
    int columns;
    float padding; // on every side of the grid
    float spacing;
    float side;     // the board's side
    Vector2 centre; // from the panel's lower-left corner
    float cell;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class BoardFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoardFit, IsSquareAsLargeAsTheSpaceAndItsCellsFillIt) {
    const FitCase& c = GetParam();
    platform::HeadlessEngine engine;
    GameObject* panel = GameObject::Create("panel");
    panel->transform()->sizeDelta = c.panel;
    GameObject* board = GameObject::Create("board", panel);
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->constraintCount = c.columns;
    grid->padding = {c.padding, c.padding, c.padding, c.padding};
    grid->spacing = {c.spacing, c.spacing};
    auto* fitter = board->AddComponent<PuzzleBoardFitter>();
    fitter->verticalPlace = c.verticalPlace;
    fitter->Fit();

    const engine::RectTransform& rect = *board->transform();
    EXPECT_NEAR(rect.RectSize().x, c.side, 1e-3);
    EXPECT_NEAR(rect.RectSize().y, c.side, 1e-3);
    EXPECT_NEAR(rect.anchoredPosition.x, c.centre.x, 1e-3);
    EXPECT_NEAR(rect.anchoredPosition.y, c.centre.y, 1e-3);
    EXPECT_NEAR(grid->cellSize.x, c.cell, 1e-3);
    EXPECT_NEAR(grid->cellSize.y, c.cell, 1e-3);
}

// The board keeps 12 units from each edge of its panel, and is never larger than 880.
INSTANTIATE_TEST_SUITE_P(
    Layout, BoardFit,
    ::testing::Values(
        FitCase{"tall panel, centred", {540, 700}, 0.5f, 3, 0, 0, 516, {270, 350}, 172},
        FitCase{"tall panel, at the top", {540, 700}, 1.0f, 3, 0, 0, 516, {270, 430}, 172},
        FitCase{"tall panel, at the bottom", {540, 700}, 0.0f, 3, 0, 0, 516, {270, 270}, 172},
        FitCase{"wide panel: the height decides", {900, 500}, 1.0f, 7, 4, 6, 476, {450, 250}, (476.0f - 8 - 36) / 7},
        FitCase{"a very large window", {2000, 2000}, 0.5f, 2, 0, 10, 880, {1000, 1000}, 435},
        FitCase{"a panel smaller than its insets", {10, 10}, 0.5f, 2, 0, 0, 1, {12.5f, 12.5f}, 1}));

TEST(BoardFit, APanelThatIsABoardAreaGivesItsInsetsForTheWindowsShape) {
    platform::HeadlessEngine engine; // a tall window: the counters stand above the board
    GameObject* panel = GameObject::Create("panel");
    panel->transform()->sizeDelta = {540, 700};
    auto* area = panel->AddComponent<PuzzleBoardArea>();
    area->tall = {20, 30, 100, 40};
    area->wide = {200, 12, 12, 12};
    GameObject* board = GameObject::Create("board", panel);
    auto* fitter = board->AddComponent<PuzzleBoardFitter>();
    fitter->Fit();

    // 490 × 560 of space: the width decides, and the board stands halfway up what is left.
    EXPECT_NEAR(board->transform()->RectSize().x, 490, 1e-3);
    EXPECT_NEAR(board->transform()->anchoredPosition.x, 20 + 245, 1e-3);
    EXPECT_NEAR(board->transform()->anchoredPosition.y, 40 + 245 + 35, 1e-3);
}

} // namespace
