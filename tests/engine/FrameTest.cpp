/*
 * Checks what happens within one frame and in what order: input, posted work, updates, delayed
 * calls, coroutines, tweens, drawing and destruction. The first test has one component take part
 * in these steps, with the step's number in its journal lines; the others look at time, posted
 * work, keys, quitting, the real clock and frames that are not drawn. The tests build their own
 * headless engine, and those that read the shared Journal clear it first. Input and posted work
 * are queued between frames and take effect when the next frame is advanced.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Journal.h"
#include "engine/Engine.h"
#include "engine/RealFrameClock.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

// One of everything the frame runs, each writing down when it ran.
class Everything : public Component, public IPointerDownHandler {
public:
    platform::NullRenderer* renderer = nullptr;
    // Set by the test between frames to make one update schedule the later steps.
    bool armed = false;

    void Start() override { Journal::Add("4 start"); }
    void Update() override {
        Journal::Add("4 update");
        if (!armed) {
            return;
        }
        // Cleared first, so the following updates write their line without scheduling everything
        // again.
        armed = false;
        // A delay of zero means the next frame, as does the routine's first wait. The routine
        // itself starts inside the second call and runs up to that wait at once.
        Invoke(&Everything::Delayed, 0);
        StartCoroutine(Routine());
        // With a duration of zero the tween completes in the next frame's tween step, not inside
        // this call.
        Tweens::Scale(transform(), 2.0f, 0.0f).OnComplete([] { Journal::Add("7 tween"); });
    }
    void OnPointerDown(const PointerEventData&) override { Journal::Add("2 pointer"); }
    void Delayed() { Journal::Add("5 delayed"); }
    Coroutine Routine() {
        co_await NextFrame{};
        Journal::Add("6 coroutine");
        co_await WaitForEndOfFrame{};
        Journal::Add("9 end of frame, frames drawn " + std::to_string(renderer->FramesRendered()));
        // Destroy takes effect at the end of the frame, which puts the OnDestroy line after this
        // routine's own.
        Destroy(doomed.get());
    }
    Ref<GameObject> doomed;
};

class Doomed : public Component {
public:
    void OnDestroy() override { Journal::Add("10 destroyed"); }
};

TEST(Frame, RunsItsStepsInOrder) {
    platform::HeadlessEngine engine;
    Journal::Clear();
    Everything* everything = nullptr;
    engine.LoadScene([&] {
        GameObject::Create("canvas")->AddComponent<Canvas>();
        // The canvas was created first and is the sole root so far, so front() returns it.
        GameObject* object = GameObject::Create("everything", engine.runtime().scene().roots().front().get());
        // Anchors from corner to corner stretch the object over the canvas, so the press at (10,
        // 10) lands on its image.
        object->transform()->anchorMin = {0, 0};
        object->transform()->anchorMax = {1, 1};
        object->AddComponent<Image>();
        everything = object->AddComponent<Everything>();
        everything->renderer = &engine.renderer();
        everything->doomed = GameObject::Create("doomed");
        everything->doomed->AddComponent<Doomed>();
    });
    // Gets Start and the first update out of the way, so they do not mix with the frame under
    // test.
    engine.AdvanceFrames(1);
    everything->armed = true;
    engine.AdvanceFrames(1); // schedules everything for the next frame
    // Removes the lines of the first two frames; what follows belongs to frame 3 alone.
    Journal::Clear();
    engine.input().PointerDown(10, 10);
    MainThread::Post([] { Journal::Add("3 main thread"); });
    engine.AdvanceFrames(1);
    // Drawing writes no line of its own. The count of 3 in the end-of-frame line shows that frame
    // 3 had already been drawn by then.
    EXPECT_EQ(Journal::Lines(),
              (std::vector<std::string>{"2 pointer", "3 main thread", "4 update", "5 delayed", "6 coroutine", "7 tween",
                                        "9 end of frame, frames drawn 3", "10 destroyed"}));
}

TEST(Frame, TimeAdvancesByTheFrameDurationBeforeAnythingElse) {
    // A quarter of a second is exact in binary, so the printed sums carry no rounding error.
    platform::HeadlessEngine engine(540, 960, 0.25);
    struct Clock : Component {
        void Update() override {
            Journal::Add(std::to_string(Time::frameCount()) + ":" + std::to_string(Time::time()) + ":" +
                         std::to_string(Time::deltaTime()));
        }
    };
    Journal::Clear();
    GameObject::Create("clock")->AddComponent<Clock>();
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"1:0.250000:0.250000", "2:0.500000:0.250000"}));
}

TEST(Frame, WorkPostedFromAnotherThreadRunsAtStepThreeInPostingOrder) {
    platform::HeadlessEngine engine;
    Journal::Clear();
    struct Updater : Component {
        void Update() override { Journal::Add("update"); }
    };
    GameObject::Create("updater")->AddComponent<Updater>();
    engine.AdvanceFrames(1);
    Journal::Clear();
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) {
            MainThread::Post([i] { Journal::Add(std::to_string(i)); });
        }
    });
    // Joining comes before the journal is read, so the 100 posts are complete and the count below
    // cannot vary.
    worker.join();
    EXPECT_TRUE(Journal::Lines().empty()) << "nothing runs on the posting thread";
    engine.AdvanceFrames(1);
    // The 100 posted lines plus one update, which comes last because updates follow the posted
    // work.
    ASSERT_EQ(Journal::Lines().size(), 101u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Journal::Lines()[static_cast<std::size_t>(i)], std::to_string(i));
    }
    EXPECT_EQ(Journal::Lines().back(), "update");
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST(Frame, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    platform::HeadlessEngine engine;
    Journal::Clear();
    MainThread::Post([] {
        Journal::Add("first@" + std::to_string(Time::frameCount()));
        // Posted while the queue is being run, so it is kept for frame 2. Were it run in the same
        // pass, work that posts itself again would keep the frame from ending.
        MainThread::Post([] { Journal::Add("second@" + std::to_string(Time::frameCount())); });
    });
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"first@1", "second@2"}));
}

TEST(Frame, KeysAreDownOnlyInTheFrameTheyWentDown) {
    platform::HeadlessEngine engine;
    struct KeyWatcher : Component {
        void Update() override {
            // The parts are joined in a fixed order with their spaces: the first frame gives "down
            // held " and the release frame just "up", since the key no longer counts as held then.
            Journal::Add(std::string(Input::GetKeyDown(KeyCode::C) ? "down " : "") +
                         (Input::GetKey(KeyCode::C) ? "held " : "") + (Input::GetKeyUp(KeyCode::C) ? "up" : ""));
        }
    };
    Journal::Clear();
    GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    engine.input().KeyDown(KeyCode::C);
    engine.AdvanceFrames(2);
    engine.input().KeyUp(KeyCode::C);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"down held ", "held ", "up"}));
}

TEST(Frame, QuitEventIsReported) {
    platform::HeadlessEngine engine;
    EXPECT_FALSE(engine.runtime().IsQuitRequested());
    // The event waits in the input queue; the flag changes once a frame has read it.
    engine.input().Quit();
    engine.AdvanceFrames(1);
    EXPECT_TRUE(engine.runtime().IsQuitRequested());
}

TEST(Frame, ARealClockClampsLongFramesToAThirdOfASecond) {
    EXPECT_DOUBLE_EQ(RealFrameClock::Clamp(0.016), 0.016);
    EXPECT_DOUBLE_EQ(RealFrameClock::Clamp(5.0), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(RealFrameClock::Clamp(-1.0), 0.0);
    RealFrameClock clock;
    // The first call has no earlier moment to measure from, so it answers a fixed duration.
    EXPECT_DOUBLE_EQ(clock.NextFrameDuration(), RealFrameClock::kFirstFrameSeconds);
    const double second = clock.NextFrameDuration();
    // Real time passes between the two calls, so the test can check just the clamped range, not a
    // value.
    EXPECT_GE(second, 0.0);
    EXPECT_LE(second, 1.0 / 3.0);
}

TEST(Frame, OnlyOneRuntimeAtATime) {
    platform::HeadlessEngine engine;
    platform::NullRenderer renderer;
    platform::ScriptedInput input;
    platform::FixedFrameClock clock;
    // The headless engine above already holds a runtime. The separate renderer, input and clock
    // let the constructor be called directly, and it must throw.
    EXPECT_THROW(Runtime(renderer, input, clock), std::logic_error);
}

} // namespace

namespace {

TEST(Frame, OneFrameInNIsDrawnWhenAskedWhileEveryFrameRunsItsLogic) {
    platform::HeadlessEngine engine;
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject::Create("canvas")->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("counted", engine.runtime().scene().roots().front().get());
    object->AddComponent<Image>();
    auto* counter = object->AddComponent<Counter>();
    engine.AdvanceFrames(2);
    ASSERT_EQ(engine.renderer().FramesRendered(), 2u);

    engine.runtime().SetFramesPerDraw(10);
    // Logic runs in all thirty frames, giving 2 + 30 = 32 updates, while drawing happens in every
    // tenth: 2 + 30 / 10 = 5.
    engine.AdvanceFrames(30);
    EXPECT_EQ(counter->updates, 32);
    EXPECT_EQ(engine.renderer().FramesRendered(), 5u) << "the two before, then frames 10, 20 and 30 of the thirty";
    EXPECT_FALSE(engine.renderer().LastDrawList().commands.empty()) << "a drawn frame holds the whole scene";

    // Back to drawing each frame: three more frames bring the count from 5 to 8.
    engine.runtime().SetFramesPerDraw(1);
    engine.AdvanceFrames(3);
    EXPECT_EQ(engine.renderer().FramesRendered(), 8u);
}

} // namespace
