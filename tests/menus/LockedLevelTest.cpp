/*
 * These tests check what a locked level's button does when it is chosen, by tap or by the Enter
 * key: it shakes for a moment, plays the refusal sound and leaves the game on the levels menu.
 * Each runs in a tall and in a wide window. SetUp starts a game of the given size and opens the
 * levels menu, and the tests then measure the button's rotation frame by frame. They rely on a
 * fresh game having its first level open and the following ones locked.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "MenuTest.h"
#include "engine/KeyboardFocus.h"
#include "menus/ButtonLevelItem.h"
#include "menus/LevelsMenu.h"

namespace zelvoria::testing {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;

    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }
};

class LockedLevelTap : public MenuTest, public ::testing::WithParamInterface<Shape> {
protected:
    // This replaces the base SetUp, so the game starts once, directly in the size under test.
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        Restart(options);
        // The path is built from the active screen's own name, so it fits whichever menu screen
        // the game starts on in this shape.
        ASSERT_TRUE(
            Game().Tap("Canvas/" + Game().ActiveScreen()->gameObject()->name() + "/ButtonIconGroup/ButtonLevels"));
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
        Game().Frames(1);
    }

    [[nodiscard]] engine::GameObject* LevelButton(int position) {
        auto* menu = dynamic_cast<LevelsMenu*>(Game().ActiveScreen());
        // The result is null when the active screen is not the levels menu or has no page, which
        // lets a test fail on its own check instead of crashing here.
        return menu != nullptr && menu->GetLevelsGroup() != nullptr ? menu->GetLevelsGroup()->GetChild(position)
                                                                    : nullptr;
    }

    // The widest the button turns over `seconds`, frame by frame.
    float WidestTurn(const engine::GameObject& button, float seconds) {
        float widest = 0;
        // One step is a sixtieth of a second, so 0.3 seconds gives 18 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Game().Frames(1);
            // The size of the turn counts, not its direction, so a swing to either side can be the
            // widest.
            widest = std::max(widest, std::abs(button.transform()->localRotation));
        }
        return widest;
    }
};

TEST_P(LockedLevelTap, ShakesThatButtonBrieflyWithTheRefusalSoundAndStartsNothing) {
    engine::GameObject* locked = LevelButton(1);
    engine::GameObject* neighbour = LevelButton(2);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->GetComponent<ButtonLevelItem>()->IsLocked());
    ClearSounds();
    ASSERT_TRUE(Game().Tap(locked));
    EXPECT_EQ(Started("not_enough_diamond"), 1);
    EXPECT_EQ(Started("button_click"), 0);
    EXPECT_GT(WidestTurn(*locked, 0.3f), 4.0f);
    // The rotation must be exactly zero: the shake belongs to the tapped button alone and does not
    // move the page around it.
    EXPECT_EQ(neighbour->transform()->localRotation, 0);
    // Together with the frames measured above, 0.8 seconds have passed since the tap, by which
    // time the button must be exactly upright again.
    Game().Seconds(0.5f);
    EXPECT_EQ(locked->transform()->localRotation, 0) << "the shake is short and ends upright";
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
}

TEST_P(LockedLevelTap, AnOpenLevelStartsWithTheClickAndNoRefusal) {
    engine::GameObject* open = LevelButton(0);
    ASSERT_FALSE(open->GetComponent<ButtonLevelItem>()->IsLocked());
    ClearSounds();
    ASSERT_TRUE(Game().Tap(open));
    EXPECT_EQ(Started("not_enough_diamond"), 0);
    EXPECT_EQ(Started("button_click"), 1);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameUI);
}

TEST_P(LockedLevelTap, ASecondTapMidShakeStartsItAgainFromUpright) {
    engine::GameObject* locked = LevelButton(3);
    ClearSounds();
    ASSERT_TRUE(Game().Tap(locked));
    // At 0.2 seconds the first shake is still running, so the second tap lands in the middle of
    // it.
    Game().Seconds(0.2f);
    ASSERT_TRUE(Game().Tap(locked));
    EXPECT_EQ(Started("not_enough_diamond"), 2);
    // Shaking on from the second tap: still swinging past the first shake's end.
    EXPECT_GT(WidestTurn(*locked, 0.3f), 2.0f);
    // If the second shake had taken the tilted angle as its rest position, the button would end
    // off upright and the next check would fail.
    Game().Seconds(0.5f);
    EXPECT_EQ(locked->transform()->localRotation, 0);
}

TEST_P(LockedLevelTap, ReturnOnTheFocusedLockedLevelShakesItAsATapDoes) {
    engine::GameObject* locked = LevelButton(1);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->GetComponent<ButtonLevelItem>()->IsLocked());
    const engine::KeyboardFocus& focus = Game().Engine().keyboardFocus();
    // The first arrow shows the focus; a few more walk it from wherever it entered onto the button.
    for (const engine::KeyCode key : {engine::KeyCode::Down, engine::KeyCode::Up, engine::KeyCode::Right,
                                      engine::KeyCode::Left, engine::KeyCode::Up, engine::KeyCode::Right}) {
        // The check comes before each key, so the walk stops as soon as the button has the focus.
        // After the sixth key the loop ends without looking again, and the ASSERT below decides.
        if (focus.IsShown() && focus.focused() == locked) {
            break;
        }
        Game().Key(key);
        Game().Frames(1);
    }
    ASSERT_EQ(focus.focused(), locked);
    ClearSounds();
    Game().Key(engine::KeyCode::Enter);
    EXPECT_EQ(Started("not_enough_diamond"), 1);
    EXPECT_EQ(Started("button_click"), 0);
    EXPECT_GT(WidestTurn(*locked, 0.3f), 4.0f);
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::LevelsMenu);
    EXPECT_EQ(GameDataManager::GetLevelIndex(), 0);
}

// One portrait and one landscape window, as the menu may be laid out differently in each; the
// shape's name becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(BothShapes, LockedLevelTap,
                         ::testing::Values(Shape{"Tall", 540, 960}, Shape{"Wide", 1200, 800}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelvoria::testing
