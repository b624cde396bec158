/*
 * Checks the engine that runs without a display: scripted input, fixed frame steps, and the screen
 * values that game code reads. A test drives the engine object and then reads the results through
 * static classes such as Time, Input and Screen, which answer for the engine just created.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using namespace engine;

namespace {

TEST(ScriptedInput, QueuedEventsComeOutInOrderAtTheNextPollOnly) {
    platform::ScriptedInput input;
    input.PointerDown(1, 2);
    input.KeyDown(KeyCode::N);
    input.Back();
    // Back() queues a key press and its release, so three calls make four events.
    EXPECT_EQ(input.QueuedCount(), 4u);
    const auto events = input.Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].x, 1);
    EXPECT_EQ(events[0].y, 2);
    EXPECT_EQ(events[1].key, KeyCode::N);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[2].key, KeyCode::Back);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::KeyUp);
    // Polling empties the queue; an event that came twice would count as a second press.
    EXPECT_TRUE(input.Poll().empty());
}

TEST(HeadlessEngine, AdvancesInFixedFrames) {
    platform::HeadlessEngine engine;
    // 0.5 s at 60 frames a second is 30 frames. A remainder is rounded up to a whole frame, as
    // 0.01 s below shows.
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    engine.AdvanceSeconds(0.01); // less than a frame still takes one
    EXPECT_EQ(Time::frameCount(), 31);
    EXPECT_EQ(engine.renderer().FramesRendered(), 31u);
}

TEST(HeadlessEngine, PressBackIsSeenAsTheBackKeyForOneFrame) {
    platform::HeadlessEngine engine;
    struct BackWatcher : Component {
        int presses = 0;
        void Update() override { presses += Input::GetKeyDown(KeyCode::Back) ? 1 : 0; }
    };
    auto* watcher = GameObject::Create("watcher")->AddComponent<BackWatcher>();
    engine.PressBack();
    // The second frame matters: a key still reported as newly pressed there would bring the count
    // to 2.
    engine.AdvanceFrames(2);
    EXPECT_EQ(watcher->presses, 1);
}

TEST(HeadlessEngine, ScreenAnswersTheRendererSizeOnEveryCall) {
    platform::HeadlessEngine engine(300, 500);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    // No frame runs in between, so the size has to come from the renderer at the call and not from
    // a value stored per frame.
    engine.renderer().SetScreenSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Screen::SetKeepAwake(true);
    EXPECT_TRUE(engine.renderer().IsKeepingScreenAwake());
}

TEST(HeadlessEngine, ScreenCenterOfFollowsTheCanvasScale) {
    platform::HeadlessEngine engine(1080, 1920);
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("box", canvas);
    // Anchored to the top left corner, the box lies 100 units right and 100 down. The canvas scale
    // at this size is 2, giving (200, 200) in pixels, with y counted downwards from the top edge.
    box->transform()->anchorMin = box->transform()->anchorMax = {0, 1};
    box->transform()->anchoredPosition = {100, -100};
    const auto centre = engine.ScreenCenterOf(box);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 200, 1e-3);
    EXPECT_NEAR(centre->y, 200, 1e-3);
    box->SetActive(false);
    // An inactive object has no centre to tap, and the answer is empty instead of a stale
    // position.
    EXPECT_FALSE(engine.ScreenCenterOf(box).has_value());
}

} // namespace
