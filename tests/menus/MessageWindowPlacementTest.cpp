/*
 * These tests check that the message window stays clear of the button that closes a screen,
 * whatever the screen and the window's shape. Objects are turned into boxes in window pixels and
 * compared for overlap, and the closing button is then tapped with the message still up. The first
 * suite starts a new game for each pairing of a screen with a shape. The others keep one game
 * running and look at where the message window stands from screen to screen, and after the game
 * window is resized.
 */
#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "MenuTest.h"
#include "engine/Canvas.h"
#include "shell/GameCanvasType.h"
#include "shell/GameConfiguration.h"
#include "support/CaseName.h"

namespace zelvoria::testing {
namespace {

// A screen and the button on it that does what the back key does, under the screen's object.
struct ClosingButtonCase {
    GameCanvasType screen;
    const char* button;

    friend void PrintTo(const ClosingButtonCase& c, std::ostream* out) {
        *out << GameCanvasTypeName(c.screen) << "/" << c.button;
    }
};

struct WindowShape {
    int width;
    int height;

    friend void PrintTo(const WindowShape& s, std::ostream* out) { *out << s.width << "x" << s.height; }
};

// The array's size follows from its rows. Each row runs once in every shape below, so nine screens
// and eight shapes give 72 tests. A path starts at the screen's own object, which is why some go
// through a group and others do not.
constexpr std::array kScreens{
    ClosingButtonCase{GameCanvasType::StoreMenu, "ButtonBack"},
    ClosingButtonCase{GameCanvasType::LevelsMenu, "ButtonBack"},
    ClosingButtonCase{GameCanvasType::GameSettingsMenu, "ButtonIconGroup/ButtonBack"},
    ClosingButtonCase{GameCanvasType::AboutMenu, "ButtonIconGroup/ButtonBack"},
    ClosingButtonCase{GameCanvasType::GameOverMenu, "ButtonIconGroup/Buttons/ButtonMainMenu"},
    ClosingButtonCase{GameCanvasType::AllLevelsCompletedMenu, "ButtonMainMenu"},
    ClosingButtonCase{GameCanvasType::LevelCompletedMenu, "ButtonIconGroup/ButtonContinue"},
    ClosingButtonCase{GameCanvasType::ExitGameMenu, "Card/ButtonCancel"},
    ClosingButtonCase{GameCanvasType::GamePausedMenu, "ButtonContinue"},
};

// Tall, the least window, tall and narrow, portrait but low, and wide ones.
constexpr std::array kShapes{WindowShape{540, 960},  WindowShape{400, 600},  WindowShape{400, 900},
                             WindowShape{600, 800},  WindowShape{720, 1280}, WindowShape{1280, 720},
                             WindowShape{1200, 800}, WindowShape{800, 600}};

// Where an object is drawn, in window pixels (y down).
struct PixelBox {
    float left, top, right, bottom;
};

PixelBox OnScreen(const engine::GameObject& object) {
    const engine::RectTransform& transform = *object.transform();
    // The box starts inside out, so the first corner replaces all four sides.
    PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector2 corner : transform.GetWorldCorners()) {
        const engine::Vector2 pixel = engine::Canvas::WorldToScreenPoint(transform, corner);
        // Taking the least and greatest of all corners makes the result independent of their order
        // and of whether the y axis is turned over on the way to pixels. For a rotated object this
        // is the upright box around it.
        box = {std::min(box.left, pixel.x), std::min(box.top, pixel.y), std::max(box.right, pixel.x),
               std::max(box.bottom, pixel.y)};
    }
    return box;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at 100 and
// another starting at 100 are clear of each other.
bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Lets a failed overlap check print both boxes in its message.
std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "[" << box.left << ", " << box.top << " .. " << box.right << ", " << box.bottom << "]";
}

class MessageOverAScreen : public MenuTest,
                           public ::testing::WithParamInterface<std::tuple<ClosingButtonCase, WindowShape>> {};

TEST_P(MessageOverAScreen, LeavesTheButtonThatClosesTheScreenInSightAndTappable) {
    const auto& [screenCase, shape] = GetParam();
    HarnessOptions options;
    options.width = shape.width;
    options.height = shape.height;
    // The shape is part of the options, so the game is laid out for it from its first frame.
    Restart(options);
    Manager().SwitchCanvas(screenCase.screen, true);
    Game().Frames(2);
    GameCanvasController* screen = Game().ActiveScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Game().ActiveType(), screenCase.screen);
    // The search is relative to the screen's own transform, so the same path works whatever that
    // object is called.
    engine::RectTransform* found = screen->transform()->Find(screenCase.button);
    ASSERT_NE(found, nullptr) << screenCase.button << " under " << screen->gameObject()->name();
    engine::GameObject* button = found->gameObject();
    // A hidden button would make the overlap check meaningless, so it must be on screen before the
    // message is.
    ASSERT_TRUE(button->IsActiveInHierarchy());

    Manager().DisplayMessage(Configuration().failedToLoadAdMessage);
    Game().Frames(1);
    engine::GameObject* window = Game().Find("Canvas/PanelDisplayMessageWindow");
    ASSERT_TRUE(window != nullptr && window->IsActiveInHierarchy());
    // The corners are read right after this, so the layout has to be up to date with the message
    // now showing.
    Game().Engine().UpdateLayout();
    const PixelBox message = OnScreen(*window);
    const PixelBox closing = OnScreen(*button);
    EXPECT_FALSE(Overlap(message, closing)) << "message " << message << " over " << button->name() << " " << closing;
    // Pixels count downwards from the top, so top and left must not fall below zero, nor bottom
    // and right pass the window's size. Without these checks, a message pushed off the screen
    // would count as clear of the button.
    EXPECT_GE(message.top, 0);
    EXPECT_GE(message.left, 0);
    EXPECT_LE(message.bottom, static_cast<float>(shape.height));
    EXPECT_LE(message.right, static_cast<float>(shape.width));

    // The message is still up at this point, so the tap also shows that it does not catch input
    // meant for the button.
    ASSERT_TRUE(Game().Tap(button));
    EXPECT_NE(Game().ActiveType(), screenCase.screen) << button->name() << " did not close the screen";
}

INSTANTIATE_TEST_SUITE_P(EveryClosingButtonInEveryShape, MessageOverAScreen,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         [](const auto& row) {
                             const ClosingButtonCase& screenCase = std::get<0>(row.param);
                             const WindowShape& shape = std::get<1>(row.param);
                             // The name joins screen and shape, ending for instance in
                             // "At540x960". Every pairing must give a different name, as
                             // GoogleTest refuses duplicates within a suite.
                             return testing_support::CaseName(GameCanvasTypeName(screenCase.screen)) + "At" +
                                    std::to_string(shape.width) + "x" + std::to_string(shape.height);
                         });

class MessageWindowPlacement : public MenuTest {};

TEST_F(MessageWindowPlacement, StandsAsideOnlyWhereAButtonOrAWordIsInTheWay) {
    engine::GameObject* window = Game().Find("Canvas/PanelDisplayMessageWindow");
    // Read before any message is shown, while the window still has the place the scene gave it.
    const float scenePlace = window->transform()->anchoredPosition.y;
    const auto shownOver = [&](GameCanvasType type) {
        Manager().SwitchCanvas(type, true);
        Game().Frames(1);
        Manager().DisplayMessage("a message");
        Game().Frames(1);
        // Read while the message is up, since this is the place the player sees.
        const float y = window->transform()->anchoredPosition.y;
        // By 3.5 seconds the message has gone, so the next call starts with the window hidden. The
        // check after it is an EXPECT because an ASSERT cannot be used in a lambda that returns a
        // value.
        Game().Seconds(3.5f);
        EXPECT_FALSE(window->IsActiveInHierarchy());
        return y;
    };
    // The exit question leaves the foot of the screen free: the window keeps the place the scene gave it.
    EXPECT_EQ(shownOver(GameCanvasType::ExitGameMenu), scenePlace);
    // The store's Back button and the main menu's About button stand there: it goes up, clear of them.
    EXPECT_GT(shownOver(GameCanvasType::StoreMenu), scenePlace);
    EXPECT_GT(shownOver(GameCanvasType::MainMenu), scenePlace);
    // Asked again after two screens that moved the window up: the raised place must not carry over
    // to a screen where nothing is in the way.
    EXPECT_EQ(shownOver(GameCanvasType::ExitGameMenu), scenePlace);
}

TEST_F(MessageWindowPlacement, FollowsTheWindowWhenItChangesShapeWhileShown) {
    Manager().SwitchCanvas(GameCanvasType::StoreMenu, true);
    Game().Frames(1);
    Manager().DisplayMessage("still here");
    Game().Frames(1);
    engine::GameObject* window = Game().Find("Canvas/PanelDisplayMessageWindow");
    engine::GameObject* back = Game().Find("Canvas/StoreMenu/ButtonBack");
    for (const WindowShape shape : kShapes) {
        // The message is not shown again after a resize, so the window has to find its new place
        // by itself within the one frame that follows.
        Game().Resize(shape.width, shape.height);
        Game().Frames(1);
        // All eight shapes get a single frame each, so the same message is still up at the last
        // one.
        ASSERT_TRUE(window->IsActiveInHierarchy());
        // Both boxes are measured next and must belong to the new shape, not to the one before it.
        Game().Engine().UpdateLayout();
        EXPECT_FALSE(Overlap(OnScreen(*window), OnScreen(*back))) << shape.width << "x" << shape.height;
    }
}

} // namespace
} // namespace zelvoria::testing
