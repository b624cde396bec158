// The levels menu's twin for wide windows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "menus/LevelsMenu.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

TEST(LevelsMenuTwin, AWideWindowShowsTwelveLevelsInFourColumnsOnTheCanvas) {
    HarnessOptions options;
    options.simulatedAds = false;
    options.width = 1280;
    options.height = 720;
    GameHarness game(options);
    // The registered levels screen carries its twin, which the wide window shows in its place.
    GameCanvasController* twin = nullptr;
    for (const auto& screen : game.Manager().canvasControllerList) {
        if (screen->canvasType == GameCanvasType::LevelsMenu) {
            twin = screen->canvas4LowAspectRatio.get();
        }
    }
    // Stops here if the list holds no levels screen or that screen has no twin, as the lines below
    // dereference the pointer.
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->isCanvas4LowAspectRatio);
    EXPECT_FALSE(twin->gameObject()->activeSelf());

    // The path runs through the main menu's own wide twin, so the tap also needs that one to be in
    // use.
    ASSERT_TRUE(game.Tap("Canvas/MainMenu4LowAspectRatio/ButtonIconGroup/ButtonLevels"));
    ASSERT_EQ(game.ActiveScreen(), twin);
    auto* menu = dynamic_cast<LevelsMenu*>(twin);
    ASSERT_NE(menu, nullptr);
    // Brings the layout up to date now, so the corners read below are those of the page just
    // opened.
    engine::Canvas::ForceUpdateCanvases();
    engine::GameObject* page = menu->GetLevelsGroup();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->childCount(), 12);
    const engine::Vector2 canvas = engine::Canvas::SizeFor(game.Find("Canvas")->GetComponent<engine::Canvas>());
    std::set<long> columns;
    for (int i = 0; i < page->childCount(); ++i) {
        const auto corners = page->GetChild(i)->transform()->GetWorldCorners();
        // Left edges are rounded to whole units so that float noise does not split a column:
        // 99.9998 and 100.0001 both count as 100. The set then holds one entry for each column.
        columns.insert(std::lround(corners[0].x));
        EXPECT_GE(corners[0].x, 0.0f);
        EXPECT_GE(corners[0].y, 0.0f);
        EXPECT_LE(corners[2].x, canvas.x);
        EXPECT_LE(corners[2].y, canvas.y);
    }
    EXPECT_EQ(columns.size(), 4u);
    // Paging works on the twin as on the portrait screen.
    ASSERT_TRUE(game.Tap(twin->gameObject()->Find("ButtonNextPage")));
    // Lets the page change play out before the index is read.
    game.Seconds(2.2f);
    EXPECT_EQ(menu->GetPageIndex(), 1);
}

} // namespace
} // namespace zelvoria::testing
