// How long the engine says it has nothing to do after a frame, the figure a windowed game sleeps on:
// the next delayed call, wait or component's own work while nothing moves; none at all while anything
// moves or has just happened.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "platform/headless/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A component with an Update that answers what it is told about its own work.
class Counting : public Component {
public:
    double ownWork = 0;
    int updates = 0;
    void Update() override { ++updates; }
    [[nodiscard]] double SecondsUntilOwnWork() const override { return ownWork; }
};

// A component with an Update that says nothing about it: it is taken to need every frame.
class Animating : public Component {
public:
    void Update() override {}
};

// Only the engine's own hooks: no Update of its own, never asked.
class Passive : public Component {
public:
    void Later() {}
    Coroutine WaitSeconds(float seconds) { co_await WaitForSeconds{seconds}; }
    Coroutine WaitCondition() {
        co_await WaitUntil{[] { return false; }};
    }
};

struct Stage {
    platform::HeadlessEngine engine;
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    Passive* passive = nullptr;

    Stage() {
        engine.LoadScene([this] {
            GameObject* canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            shown = GameObject::Create("shown", canvas);
            shown->AddComponent<Image>();
            passive = shown->AddComponent<Passive>();
            hidden = GameObject::Create("hidden", canvas);
            hidden->AddComponent<Image>();
            hidden->SetActive(false);
        });
        engine.AdvanceFrames(3);
    }
    [[nodiscard]] double Idle() { return engine.runtime().SecondsUntilNextWork(); }
};

TEST(Stillness, AStillSceneHasNothingToDoUntilSomethingIsScheduled) {
    Stage stage;
    EXPECT_EQ(stage.Idle(), kNever);
}

TEST(Stillness, AStillSceneWaitsForItsNextDelayedCallOrWaitForSeconds) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> schedule;
        double expected;   // seconds from the scheduling
        bool countsItself; // the component's own answer, not counted by the engine
    };
    const Case cases[] = {
        {"a delayed call in 2 s", [](Stage& s) { s.passive->Invoke(&Passive::Later, 2.0f); }, 2.0, false},
        {"the sooner of two delayed calls",
         [](Stage& s) {
             s.passive->Invoke(&Passive::Later, 5.0f);
             s.passive->Invoke(&Passive::Later, 0.75f);
         },
         0.75, false},
        {"a wait for 1.5 s", [](Stage& s) { s.passive->StartCoroutine(s.passive->WaitSeconds(1.5f)); }, 1.5, false},
        {"a component whose countdown ends in 0.4 s",
         [](Stage& s) { s.shown->AddComponent<Counting>()->ownWork = 0.4; }, 0.4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        c.schedule(stage);
        const double scheduledAt = stage.engine.runtime().time();
        stage.engine.AdvanceFrames(3);
        const double elapsed = stage.engine.runtime().time() - scheduledAt;
        // A countdown says its own time; the schedulers count from the frame that scheduled.
        EXPECT_NEAR(stage.Idle(), c.countsItself ? c.expected : c.expected - elapsed, 1e-6);
    }
}

TEST(Stillness, AnythingMovingOrJustHappenedWantsTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> act;
    };
    const Case cases[] = {
        {"a tween of a shown object", [](Stage& s) { Tweens::Scale(s.shown->transform(), 2.0f, 10.0f).SetLoops(-1); }},
        {"a tween without a target", [](Stage&) { Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f); }},
        {"a wait for a condition", [](Stage& s) { s.passive->StartCoroutine(s.passive->WaitCondition()); }},
        {"a component whose Update says nothing of its work", [](Stage& s) { s.shown->AddComponent<Animating>(); }},
        {"a component that needs every frame", [](Stage& s) { s.shown->AddComponent<Counting>()->ownWork = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        c.act(stage);
        for (int frame = 0; frame < 5; ++frame) {
            stage.engine.AdvanceFrames(1);
            EXPECT_EQ(stage.Idle(), 0) << "frame " << frame;
        }
    }
}

TEST(Stillness, InputAndPostedWorkWantTwoMoreFramesThenTheSceneIsStillAgain) {
    const std::function<void(Stage&)> acts[] = {
        [](Stage& s) { s.engine.input().KeyDown(KeyCode::Space); },
        [](Stage& s) { s.engine.input().PointerMove(10, 10); },
        [](Stage& s) { s.engine.input().FocusLost(); },
        [](Stage&) { MainThread::Post([] {}); },
    };
    for (const auto& act : acts) {
        Stage stage;
        act(stage);
        stage.engine.AdvanceFrames(1);
        EXPECT_EQ(stage.Idle(), 0) << "the frame it came in";
        stage.engine.AdvanceFrames(1);
        EXPECT_EQ(stage.Idle(), 0) << "the frame after: what it changed is picked up by other hooks";
        stage.engine.AdvanceFrames(1);
        EXPECT_EQ(stage.Idle(), kNever);
    }
}

TEST(Stillness, TweensOfHiddenObjectsWaitOnlyForTheirStartAndEnd) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> make;
        double expected; // seconds from the frame it started in
    };
    const Case cases[] = {
        {"endless", [](Stage& s) { Tweens::Scale(s.hidden->transform(), 2.0f, 0.5f).SetLoops(-1); }, kNever},
        {"one that completes in 3 s", [](Stage& s) { Tweens::Scale(s.hidden->transform(), 2.0f, 3.0f); }, 3.0},
        {"one that starts in 1 s", [](Stage& s) { Tweens::Scale(s.hidden->transform(), 2.0f, 3.0f).SetDelay(1.0f); },
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        c.make(stage);
        stage.engine.AdvanceFrames(4); // its first frame, then three more
        if (std::isinf(c.expected)) {
            EXPECT_EQ(stage.Idle(), kNever);
        } else {
            EXPECT_NEAR(stage.Idle(), c.expected - 4 * kFrame, 1e-4);
        }
    }
}

// The scale of a hidden object 0.75 s into an endless yoyo tween, reached in frames of `frameSeconds`.
float HiddenScaleAfterThreeQuartersOfASecond(double frameSeconds) {
    platform::HeadlessEngine engine;
    RectTransform* target = nullptr;
    engine.LoadScene([&] {
        GameObject* object = GameObject::Create("hidden");
        object->SetActive(false);
        target = object->transform();
    });
    Tweens::Scale(target, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    engine.AdvanceFrames(1); // a tween starts in the frame after the one that made it
    engine.clock().SetFrameDuration(frameSeconds);
    engine.AdvanceFrames(static_cast<int>(std::lround(0.75 / frameSeconds)));
    return target->localScale.x;
}

TEST(Stillness, ATweenOfAHiddenObjectMovesByTheTimeElapsedSoOneLongFrameLeavesItWhereManyWould) {
    const float everyFrame = HiddenScaleAfterThreeQuartersOfASecond(kFrame);
    // Its first frame counts too: 0.75 s and one frame in, on the way back down from 2.
    EXPECT_NEAR(everyFrame, 2.0 - (0.75 + kFrame - 0.5) / 0.5, 1e-4) << "on its way back down";
    EXPECT_NEAR(HiddenScaleAfterThreeQuartersOfASecond(0.75), everyFrame, 1e-4f);
}

TEST(Stillness, WorkPostedFromAnotherThreadWakesTheSleeper) {
    platform::HeadlessEngine engine;
    int wakes = 0;
    MainThread::SetWakeUp([&] { ++wakes; });
    std::thread worker([] { MainThread::Post([] {}); });
    worker.join();
    MainThread::SetWakeUp(nullptr);
    MainThread::Post([] {});
    EXPECT_EQ(wakes, 1) << "once for the post made while it was set";
    EXPECT_EQ(MainThread::RunPosted(), 2u);
}

} // namespace
