// Every menu screen, on a portrait phone, a tall phone and a wide window: its buttons are on the
// canvas and none covers another, so every one of them can be tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

struct Window {
    const char* name;
    int width;
    int height;

    // GoogleTest finds this by argument lookup and prints the name in failures instead of the
    // struct's raw bytes.
    friend void PrintTo(const Window& c, std::ostream* out) { *out << c.name; }
};

struct Box {
    float left, bottom, right, top;
};

// Takes the least and greatest of all the corners, so a turned or mirrored rectangle still gives
// left <= right and bottom <= top. For a turned one this is the upright box around it, larger than
// the button itself. Starting from a real corner rather than zero keeps boxes away from the origin
// right.
Box WorldBox(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

// Two boxes overlap only if they share more than half a unit both across and up, so neighbours
// that touch or miss by rounding pass. With a ending at 100, a b starting at 99.6 is clear (99.6 <
// 99.5 fails), while one starting at 99 overlaps if their heights do too.
bool Overlap(const Box& a, const Box& b) {
    constexpr float kSlack = 0.5f;
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
           b.bottom < a.top - kSlack;
}

class MenuScreensLayout : public ::testing::TestWithParam<Window> {};

TEST_P(MenuScreensLayout, EveryButtonIsOnTheCanvasAndClearOfTheOthers) {
    // With an ads network, so the screens' video offers are among the buttons laid out.
    HarnessOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    GameHarness game(options);
    const engine::Vector2 canvas = engine::Canvas::SizeFor(game.Find("Canvas")->GetComponent<engine::Canvas>());
    for (GameCanvasType type : kAllGameCanvasTypes) {
        if (type == GameCanvasType::GameUI) {
            continue; // the level screen is laid out by the gameplay
        }
        // One game walks through all the screens of a window, so the trace is what tells which
        // screen a failure belongs to.
        SCOPED_TRACE(std::string(GameCanvasTypeName(type)));
        game.Manager().SwitchCanvas(type, true);
        // The switch gets two frames to take effect before the layout is forced and the corners
        // are read.
        game.Frames(2);
        engine::Canvas::ForceUpdateCanvases();
        const GameCanvasController* screen = game.ActiveScreen();
        ASSERT_NE(screen, nullptr);
        std::vector<std::pair<std::string, Box>> buttons;
        // Without the true argument inactive objects are left out, so a hidden button may share
        // its place with a shown one.
        for (const engine::Button* button : screen->gameObject()->GetComponentsInChildren<engine::Button>()) {
            buttons.emplace_back(button->gameObject()->name(), WorldBox(*button->transform()));
        }
        // Keeps a screen whose buttons were not found from passing, since the loops below would
        // then check nothing.
        EXPECT_GE(buttons.size(), 2u);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, box] = buttons[i];
            EXPECT_GE(box.left, 0.0f) << name;
            EXPECT_GE(box.bottom, 0.0f) << name;
            EXPECT_LE(box.right, canvas.x) << name;
            EXPECT_LE(box.top, canvas.y) << name;
            // Starting at i + 1 compares each pair once and no button with itself.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(box, buttons[j].second)) << name << " and " << buttons[j].first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuScreensLayout,
                         ::testing::Values(Window{"Portrait", 540, 960}, Window{"TallPhone", 1080, 2340},
                                           Window{"Tablet", 768, 1024}, Window{"Wide", 1280, 720}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace zelvoria::testing
