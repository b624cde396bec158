/*
 * Checks when coroutines resume and what ends them early. One component offers a routine for
 * several kinds of wait, and its steps write their name and frame number to the Journal, so the
 * expected lines give both order and timing. The fixture runs one frame before a test begins,
 * which makes the current frame 1 and the time 1/60 s. Besides running to its end, a routine can
 * stop by its handle, by its object or an ancestor being deactivated, or by destruction.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

class Routines : public Component {
public:
    platform::NullRenderer* renderer = nullptr;

    Coroutine Frames() {
        Journal::Add(At("begin"));
        co_await NextFrame{};
        Journal::Add(At("next"));
        co_await NextFrame{};
        Journal::Add(At("end"));
    }
    Coroutine Seconds() {
        co_await WaitForSeconds{0.5f};
        Journal::Add(At("waited"));
    }
    Coroutine Capture() {
        // Resuming after the draw makes the renderer's count include the current frame and lets
        // the capture return that frame's picture.
        co_await WaitForEndOfFrame{};
        Journal::Add(At("drawn" + std::to_string(renderer->FramesRendered())));
        const auto image = Screen::CaptureFrame();
        Journal::Add(image && image->width == 540 && image->height == 960 ? "captured" : "no capture");
    }
    Coroutine Inner() {
        Journal::Add(At("inner"));
        co_await NextFrame{};
        Journal::Add(At("inner done"));
    }
    Coroutine Outer() {
        // The inner routine runs as part of this one, and the line below waits until it has
        // finished.
        co_await Inner();
        Journal::Add(At("outer resumed"));
    }
    Coroutine Forever() {
        // The loop has no exit of its own, so the routine goes on until something outside stops
        // it.
        for (;;) {
            Journal::Add(At("tick"));
            co_await NextFrame{};
        }
    }
    // The flag is read through the pointer at later frames, so it must outlive the routine.
    Coroutine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Journal::Add(At("until"));
    }
};

class Coroutines : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        routines = GameObject::Create("routines")->AddComponent<Routines>();
        routines->renderer = &engine.renderer();
        // Every expected frame number below counts from this frame: what a test starts directly is
        // marked @1, and the first frame it advances is 2.
        engine.AdvanceFrames(1);
    }
    platform::HeadlessEngine engine;
    Routines* routines = nullptr;
};

TEST_F(Coroutines, RunsAtOnceToItsFirstWaitThenOnceAFrame) {
    // The body runs inside this call up to its first co_await, which is why "begin" is written
    // before a frame passes.
    routines->StartCoroutine(routines->Frames());
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"begin@1"}));
    engine.AdvanceFrames(3);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"begin@1", "next@2", "end@3"}));
    // A routine that has reached its end leaves the running count without being stopped.
    EXPECT_EQ(engine.runtime().coroutines().RunningCount(), 0);
}

TEST_F(Coroutines, WaitsForSecondsOfGameTime) {
    routines->StartCoroutine(routines->Seconds()); // from t = 1/60: due at frame 31
    // Frame 30 has t = 30/60 = 0.5 s, while the wait ends at 1/60 + 0.5 = 31/60 s, so one frame is
    // still lacking.
    engine.AdvanceFrames(29);
    EXPECT_TRUE(Journal::Lines().empty());
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"waited@31"}));
}

TEST_F(Coroutines, EndOfFrameResumesAfterTheFrameIsDrawn) {
    routines->StartCoroutine(routines->Capture());
    engine.AdvanceFrames(1);
    // Frame 2 was the second one rendered, and the capture of it answered the screen's size.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"drawn2@2", "captured"}));
}

TEST_F(Coroutines, AnAwaitedCoroutineRunsToItsEndInsideTheCaller) {
    routines->StartCoroutine(routines->Outer());
    // Frame 2 finishes the inner routine and resumes the outer one in the same frame; awaiting
    // costs no extra frame.
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"inner@1", "inner done@2", "outer resumed@2"}));
}

TEST_F(Coroutines, WaitUntilAsksOnceAFrame) {
    bool ready = false;
    routines->StartCoroutine(routines->Until(&ready));
    // Frames 2, 3 and 4 find the flag false. It is set between frames, so frame 5 is the first to
    // see it true.
    engine.AdvanceFrames(3);
    EXPECT_TRUE(Journal::Lines().empty());
    ready = true;
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"until@5"}));
}

TEST_F(Coroutines, DeactivatingTheObjectStopsThemForGood) {
    routines->StartCoroutine(routines->Forever());
    engine.AdvanceFrames(1);
    routines->gameObject()->SetActive(false);
    engine.AdvanceFrames(2);
    // Reactivating does not revive the routine: no tick follows the one of frame 2.
    routines->gameObject()->SetActive(true);
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"tick@1", "tick@2"}));
}

TEST_F(Coroutines, DeactivatingAnAncestorStopsThemToo) {
    GameObject* parent = GameObject::Create("parent");
    routines->gameObject()->SetParent(parent);
    routines->StartCoroutine(routines->Forever());
    // Off and on again with no frame in between, so the routine has to be stopped by the
    // deactivation itself; a check made at the next frame would find the object active and miss
    // it.
    parent->SetActive(false);
    parent->SetActive(true);
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"tick@1"}));
}

TEST_F(Coroutines, StopCoroutineStopsOnlyThatOne) {
    const CoroutineHandle forever = routines->StartCoroutine(routines->Forever());
    routines->StartCoroutine(routines->Seconds());
    // The tick of frame 1 was already written when the routine started, so stopping prevents the
    // later ones while the timed wait goes on to frame 31.
    routines->StopCoroutine(forever);
    EXPECT_FALSE(engine.runtime().coroutines().IsRunning(forever));
    engine.AdvanceFrames(31);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"tick@1", "waited@31"}));
}

TEST_F(Coroutines, DestroyingTheObjectDropsThem) {
    routines->StartCoroutine(routines->Forever());
    DestroyImmediate(routines->gameObject());
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"tick@1"}));
    EXPECT_EQ(engine.runtime().coroutines().RunningCount(), 0);
}

TEST_F(Coroutines, CannotStartOnAnInactiveObject) {
    // Made before the failing start so that it catches the error logged there.
    LogCapture log;
    routines->gameObject()->SetActive(false);
    // A refused start returns an invalid handle and does not enter the body, so "begin" is missing
    // from the journal.
    const CoroutineHandle handle = routines->StartCoroutine(routines->Frames());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'routines' is inactive"));
}

} // namespace
