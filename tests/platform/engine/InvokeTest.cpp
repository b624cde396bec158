/*
 * Checks in which frame a delayed call on a component runs, in what order, and what cancels it.
 * The component's methods write their name and the current frame number to a shared journal, and a
 * test schedules them, steps the headless engine and compares the lines. Set-up clears the journal
 * and finishes frame 1, so a zero delay scheduled between frames is expected in frame 2. A delay
 * counts from the time of scheduling, in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

class Caller : public Component {
public:
    void Ping() { Journal::Add("ping@" + std::to_string(Time::frameCount())); }
    void Pong() { Journal::Add("pong@" + std::to_string(Time::frameCount())); }
    // Schedules from inside the delayed-call step itself, which shows whether a call added while
    // that step runs is picked up in the same frame.
    void Chain() {
        Journal::Add("chain@" + std::to_string(Time::frameCount()));
        Invoke(&Caller::Ping, 0);
    }
    void CancelPong() { CancelInvoke(&Caller::Pong); }
    bool armed = false;
    void Update() override {
        if (armed) {
            // Cleared first, so that one arming leads to one scheduled call and later frames add
            // no lines.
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
        // The component comes into being within the scene load, and frame 1 then runs with it, so
        // the tests start from a component that has already been through a frame.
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
    caller->Invoke(&Caller::Chain, 0);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"chain@2"}));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"chain@2", "ping@3"}));
}

TEST_F(DelayedCalls, ADelayFiresInTheFirstFrameAtWhichItHasPassed) {
    caller->Invoke(&Caller::Ping, 0.5f); // due at t = 1/60 + 0.5: frame 31
    engine.AdvanceFrames(29);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_TRUE(caller->IsInvoking(&Caller::Ping));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"ping@31"}));
    EXPECT_FALSE(caller->IsInvoking(&Caller::Ping));
}

TEST_F(DelayedCalls, DueCallsRunByDueTimeThenBySchedulingOrder) {
    // Scheduling happens at t = 1/60. A delay of 0.05 is due at 4/60, frame 4, and 0.02 at about
    // 2.2/60, so first reached in frame 3. The later Pong overtakes the earlier one, and the two
    // calls of equal due time keep their order.
    caller->Invoke(&Caller::Pong, 0.05f);
    caller->Invoke(&Caller::Ping, 0.02f);
    caller->Invoke(&Caller::Pong, 0.02f);
    engine.AdvanceFrames(4);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"ping@3", "pong@3", "pong@4"}));
}

TEST_F(DelayedCalls, CancelByMethodLeavesTheOthersAndCancelAllClearsThem) {
    caller->Invoke(&Caller::Ping, 0);
    caller->Invoke(&Caller::Pong, 0);
    // Due in frame 7, well inside the ten frames run below, so its absence shows that cancelling
    // removes all pending calls of the method and not just the first.
    caller->Invoke(&Caller::Pong, 0.1f);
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
    // Both calls are due in frame 2, and CancelPong runs first because it was scheduled first. It
    // writes nothing, so an empty journal means Pong was removed while already due.
    caller->Invoke(&Caller::CancelPong, 0);
    caller->Invoke(&Caller::Pong, 0);
    engine.AdvanceFrames(2);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(DelayedCalls, AHiddenObjectsCallStillFires) {
    caller->Invoke(&Caller::Ping, 0.1f);
    caller->gameObject()->SetActive(false);
    engine.AdvanceFrames(10);
    // 0.1 s is six frames, counted from frame 1. Hiding the object neither drops nor postpones the
    // call.
    EXPECT_EQ(Journal::Count("ping@7"), 1);
}

TEST_F(DelayedCalls, ADestroyedObjectsCallIsDropped) {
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
        // An empty journal alone would also fit a call that is skipped but kept, so the queue
        // itself must be empty as well.
        EXPECT_EQ(engine.runtime().invokes().PendingCount(), 0);
        // The old component went with its object, so the next pass needs a new one.
        caller = GameObject::Create("again")->AddComponent<Caller>();
    }
}

} // namespace
