/*
 * Checks delayed calls: when they fire, in what order, and what cancels or drops them. The first
 * fixture uses a component whose methods write their name and frame number to the Journal; the
 * second uses one that reschedules itself and collects frame numbers in a vector. Both run one
 * frame during setup, so tests begin at frame 1 with t = 1/60 s. Invoke runs a chain at most once
 * a frame, while InvokeStep lets several short steps of a chain catch up within one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

class Caller : public Component {
public:
    void Ping() { Journal::Add("ping@" + std::to_string(Time::frameCount())); }
    void Pong() { Journal::Add("pong@" + std::to_string(Time::frameCount())); }
    // Schedules from inside the delayed-call step, to show that the new call is not picked up by
    // the same pass.
    void Chain() {
        Journal::Add("chain@" + std::to_string(Time::frameCount()));
        Invoke(&Caller::Ping, 0);
    }
    // Lets one delayed call cancel another that is due in the same frame.
    void CancelPong() { CancelInvoke(&Caller::Pong); }
    bool armed = false;
    void Update() override {
        if (armed) {
            // Reset before scheduling, so one arming gives one call.
            armed = false;
            Journal::Add("update@" + std::to_string(Time::frameCount()));
            Invoke(&Caller::Ping, 0);
        }
    }
};

class DelayedCalls : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        engine.LoadScene([&] { caller = GameObject::Create("caller")->AddComponent<Caller>(); });
        engine.AdvanceFrames(1); // frame 1 done
    }
    platform::HeadlessEngine engine; // 1/60 s frames
    Caller* caller = nullptr;
};

TEST_F(DelayedCalls, AZeroDelayFiresInTheNextFrameNotThisOne) {
    // Scheduled in the update step: the delayed-call step of the same frame leaves it alone.
    caller->armed = true;
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"update@2"}));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"update@2", "ping@3"}));
}

TEST_F(DelayedCalls, AZeroDelayScheduledByADelayedCallFiresInTheNextFrame) {
    // Scheduled between frames 1 and 2, so the next frame is 2 and the call it schedules in turn
    // fires in 3.
    caller->Invoke(&Caller::Chain, 0);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"chain@2"}));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"chain@2", "ping@3"}));
}

TEST_F(DelayedCalls, ADelayFiresInTheFirstFrameAtWhichItHasPassed) {
    caller->Invoke(&Caller::Ping, 0.5f); // due at t = 1/60 + 0.5: frame 31
    // Frame 30 is at 0.5 s and the call is due at about 0.517 s, so it must still be pending here.
    engine.AdvanceFrames(29);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_TRUE(caller->IsInvoking(&Caller::Ping));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"ping@31"}));
    // A call that has fired no longer counts as pending.
    EXPECT_FALSE(caller->IsInvoking(&Caller::Ping));
}

TEST_F(DelayedCalls, DueCallsRunByDueTimeThenBySchedulingOrder) {
    // From t = 1/60, 0.02 s is due at about 0.037 s: after frame 2 (0.033 s), so in frame 3 (0.05
    // s). The two calls with that delay keep their scheduling order. This one, scheduled first, is
    // due at about 0.067 s and comes last, in frame 4.
    caller->Invoke(&Caller::Pong, 0.05f);
    caller->Invoke(&Caller::Ping, 0.02f);
    caller->Invoke(&Caller::Pong, 0.02f);
    engine.AdvanceFrames(4);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"ping@3", "pong@3", "pong@4"}));
}

TEST_F(DelayedCalls, CancelByMethodLeavesTheOthersAndCancelAllClearsThem) {
    caller->Invoke(&Caller::Ping, 0);
    caller->Invoke(&Caller::Pong, 0);
    caller->Invoke(&Caller::Pong, 0.1f);
    // Drops both pending calls of this method, whatever their delay; the ping is left to fire.
    caller->CancelInvoke(&Caller::Pong);
    EXPECT_FALSE(caller->IsInvoking(&Caller::Pong));
    EXPECT_TRUE(caller->IsInvoking(&Caller::Ping));
    engine.AdvanceFrames(10);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"ping@2"}));

    Journal::Clear();
    caller->Invoke(&Caller::Ping, 0);
    caller->Invoke(&Caller::Pong, 0);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    engine.AdvanceFrames(2);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(DelayedCalls, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    // Both calls are due in frame 2 and the cancelling one was scheduled first, so it runs first.
    // The other is already due at that moment and must still be skipped.
    caller->Invoke(&Caller::CancelPong, 0);
    caller->Invoke(&Caller::Pong, 0);
    engine.AdvanceFrames(2);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(DelayedCalls, AHiddenObjectsCallStillFires) {
    // Due at 1/60 + 6/60 = 7/60 s, which is frame 7. Deactivating the object does not drop the
    // call, unlike a running coroutine.
    caller->Invoke(&Caller::Ping, 0.1f);
    caller->gameObject()->SetActive(false);
    engine.AdvanceFrames(10);
    EXPECT_EQ(Journal::Count("ping@7"), 1);
}

TEST_F(DelayedCalls, ADestroyedObjectsCallIsDropped) {
    // Both ways of destroying must remove the pending call, not just keep it from running, hence
    // the check of the pending count.
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        caller->Invoke(&Caller::Ping, 0.1f);
        if (immediate) {
            DestroyImmediate(caller->gameObject());
        } else {
            Destroy(caller->gameObject());
        }
        engine.AdvanceFrames(10);
        EXPECT_TRUE(Journal::Lines().empty());
        EXPECT_EQ(engine.runtime().invokes().PendingCount(), 0);
        // The old component is gone and its pointer must not be used again, so the next round gets
        // a new one.
        caller = GameObject::Create("again")->AddComponent<Caller>();
    }
}

// A chain of short steps, each scheduling the next, as a fade does.
class Stepper : public Component {
public:
    // Shorter than a frame of about 16.7 ms, so more than one step falls due per frame.
    float period = 0.005f;
    bool steps = true; // InvokeStep, else plain Invoke
    int remaining = 0;
    std::vector<std::int64_t> frames; // the frame each step ran in

    void Begin(int count) {
        remaining = count;
        Next();
    }
    void Step() {
        frames.push_back(Time::frameCount());
        // Counts the step that has just run: Begin(3) gives three steps, and the third schedules
        // nothing.
        if (--remaining > 0) {
            Next();
        }
    }

private:
    void Next() {
        if (steps) {
            // A step's delay counts from the moment the previous step was due, not from the frame
            // that ran it, so time lost to frame boundaries does not add up.
            InvokeStep(&Stepper::Step, period);
        } else {
            Invoke(&Stepper::Step, period);
        }
    }
};

class DelayedSteps : public ::testing::Test {
protected:
    void SetUp() override {
        engine.LoadScene([&] { stepper = GameObject::Create("stepper")->AddComponent<Stepper>(); });
        engine.AdvanceFrames(1); // frame 1 done, t = 1/60
    }
    platform::HeadlessEngine engine; // 1/60 s frames
    Stepper* stepper = nullptr;
};

TEST_F(DelayedSteps, ShortStepsKeepTheirPaceAcrossFrames) {
    // 200 steps of 5 ms begun at t = 1/60 are due by t = 1/60 + 1 s: frame 61.
    stepper->Begin(200);
    // Frame 60 is at t = 1 s, when 0.9833 / 0.005 = 196 whole steps have come due; the last four
    // follow in frame 61.
    engine.AdvanceFrames(59);
    EXPECT_LT(stepper->frames.size(), 200u);
    engine.AdvanceFrames(1);
    ASSERT_EQ(stepper->frames.size(), 200u);
    EXPECT_EQ(stepper->frames.front(), 2);
    EXPECT_EQ(stepper->frames.back(), 61);
    // Each frame runs the three or four steps whose time came in it.
    const auto inFrame = [&](std::int64_t frame) {
        return std::count(stepper->frames.begin(), stepper->frames.end(), frame);
    };
    // A frame lasts 16.67 ms, or 3.33 steps of 5 ms, so frames hold three or four. Over 60 frames
    // that makes the 200.
    for (std::int64_t frame = 2; frame <= 61; ++frame) {
        EXPECT_GE(inFrame(frame), 3) << "frame " << frame;
        EXPECT_LE(inFrame(frame), 4) << "frame " << frame;
    }
}

TEST_F(DelayedSteps, PlainDelayedCallsStillRunOncePerFrame) {
    // The same period of 5 ms, but plain calls wait for the next frame whenever they are scheduled
    // by a delayed call, so ten steps take ten frames.
    stepper->steps = false;
    stepper->Begin(10);
    engine.AdvanceFrames(10);
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(DelayedSteps, AStepWithoutADelayWaitsForTheNextFrame) {
    // With no delay, a chain that caught up within the frame would have its next step due at once,
    // without time moving on. Waiting a frame bounds it to one step per frame.
    stepper->period = 0;
    stepper->Begin(3);
    engine.AdvanceFrames(3);
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(DelayedSteps, AStepCanBeCancelledLikeAnyDelayedCall) {
    stepper->Begin(5);
    EXPECT_TRUE(stepper->IsInvoking(&Stepper::Step));
    // Cancelling the one pending step ends the whole chain, since the following steps are
    // scheduled by the step before them.
    stepper->CancelInvoke(&Stepper::Step);
    engine.AdvanceFrames(3);
    EXPECT_TRUE(stepper->frames.empty());
}

} // namespace
