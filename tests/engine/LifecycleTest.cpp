/*
 * Components write each hook call as a line into the shared Journal, and the tests compare those
 * lines with the expected order. Most scenes are built inside a LoadScene builder, which holds the
 * hooks back until the builder returns; objects made outside one wake inside the AddComponent
 * call. Frames advance only when a test asks, so each hook can be tied to a call or a frame. Many
 * tests clear the Journal once the scene is set up, so that only the lines under test remain.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

// Records its hooks; in Awake it reads a reference the builder set after creating it.
class Recorder : public Component {
public:
    std::string label;
    Ref<Recorder> peer;
    std::string peerLabelSeenInAwake;

    void Awake() override {
        Journal::Add(label + ".Awake");
        // Most recorders have no peer, and an unset Ref must not be followed.
        peerLabelSeenInAwake = peer ? peer->label : "";
    }
    void OnEnable() override { Journal::Add(label + ".OnEnable"); }
    void Start() override { Journal::Add(label + ".Start"); }
    void Update() override { Journal::Add(label + ".Update"); }
    void OnDisable() override { Journal::Add(label + ".OnDisable"); }
    void OnDestroy() override { Journal::Add(label + ".OnDestroy"); }
};

// The label is set only after AddComponent returns. In a builder that is still before Awake;
// outside one, Awake and OnEnable have already run and logged with an empty label. Without a
// parent the object becomes a scene root.
Recorder* MakeRecorder(const std::string& label, GameObject* parent = nullptr) {
    auto* recorder = GameObject::Create(label, parent)->AddComponent<Recorder>();
    recorder->label = label;
    return recorder;
}

class Lifecycle : public ::testing::Test {
protected:
    // The Journal is reached through static calls and outlives the fixture, so lines of an earlier
    // test would otherwise show up here.
    void SetUp() override { Journal::Clear(); }
    platform::HeadlessEngine engine;
};

TEST_F(Lifecycle, CreationHooksRunAfterTheWholeSceneIsBuiltInCreationOrder) {
    Recorder* first = nullptr;
    engine.LoadScene([&] {
        first = MakeRecorder("a");
        Recorder* second = MakeRecorder("b");
        first->peer = second; // set after `first` was created, before any hook
        second->peer = first;
        EXPECT_TRUE(Journal::Lines().empty()) << "no hook may run while the builder is still building";
    });
    // Awake and OnEnable run as a pair for each component before the next one gets its turn; it is
    // not all Awakes first.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(first->peerLabelSeenInAwake, "b");
}

TEST_F(Lifecycle, NoHookEverRunsForAnObjectThatIsNeverActive) {
    engine.LoadScene([&] {
        GameObject* hidden = GameObject::Create("hidden");
        // One recorder sits under an inactive parent, the other is on an object switched off
        // itself after the component was added. Both must stay silent.
        hidden->SetActive(false);
        MakeRecorder("child", hidden);
        MakeRecorder("self")->gameObject()->SetActive(false);
    });
    engine.AdvanceFrames(3);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(Lifecycle, AnObjectHiddenByAnEarlierCreationHookGetsItsHooksOnlyWhenShown) {
    // The manager is created first, so its Awake runs while the screen's own hooks are still
    // waiting. The active state therefore has to be checked when a component's turn comes, not
    // when it was created.
    struct Hider : Component {
        Ref<GameObject> screen;
        void Awake() override { screen->SetActive(false); }
    };
    Recorder* screen = nullptr;
    engine.LoadScene([&] {
        auto* hider = GameObject::Create("manager")->AddComponent<Hider>();
        screen = MakeRecorder("screen");
        hider->screen = screen->gameObject();
    });
    engine.AdvanceFrames(1);
    EXPECT_TRUE(Journal::Lines().empty());
    // Awake and OnEnable run inside this call, with no frame needed; Start waits for the next
    // frame.
    screen->gameObject()->SetActive(true);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"screen.Awake", "screen.OnEnable"}));
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines().back(), "screen.Update");
}

TEST_F(Lifecycle, FirstActivationHookRunsOnceJustBeforeTheFirstUpdate) {
    engine.LoadScene([&] { MakeRecorder("a"); });
    Journal::Clear();
    engine.AdvanceFrames(3);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.Start", "a.Update", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrderAndOnlyWhileActiveAndEnabled) {
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    engine.LoadScene([&] {
        a = MakeRecorder("a");
        b = MakeRecorder("b");
    });
    // This frame uses up Start, so the next one shows updates alone.
    engine.AdvanceFrames(1);
    Journal::Clear();
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.Update", "b.Update"}));

    Journal::Clear();
    // Two ways to stop updates: disabling the component and deactivating its object. Each logs
    // OnDisable once, and the two frames that follow add nothing.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    engine.AdvanceFrames(2);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));

    Journal::Clear();
    // Object b stays inactive, so only lines from a may appear.
    a->SetEnabled(true);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.OnEnable", "a.Update"})) << "no second Awake or Start";
}

TEST_F(Lifecycle, ActivatingAParentWakesItsInactiveSubtreeParentsFirst) {
    GameObject* root = nullptr;
    engine.LoadScene([&] {
        root = GameObject::Create("root");
        root->SetActive(false);
        // Neither recorder's object is switched off itself; both are inactive only through root.
        Recorder* parent = MakeRecorder("parent", root);
        MakeRecorder("child", parent->gameObject());
    });
    root->SetActive(true);
    EXPECT_EQ(Journal::Lines(),
              (std::vector<std::string>{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, AddComponentAtRunTimeWakesTheComponentInsideTheCall) {
    engine.AdvanceFrames(1);
    GameObject* object = GameObject::Create("late");
    auto* recorder = object->AddComponent<Recorder>();
    // The lines start with a dot because AddComponent is called directly and no label is set
    // before the hooks run.
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{".Awake", ".OnEnable"}));
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    struct Destroyer : Component {
        Ref<GameObject> victim;
        bool victimStillThereAfterCall = false;
        void Update() override {
            if (victim) {
                Destroy(victim.get());
                // Destroy only schedules the removal, so the Ref must still find the object here.
                victimStillThereAfterCall = victim.get() != nullptr;
            }
        }
    };
    Recorder* parent = nullptr;
    Recorder* child = nullptr;
    Destroyer* destroyer = nullptr;
    engine.LoadScene([&] {
        destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
        parent = MakeRecorder("parent");
        child = MakeRecorder("child", parent->gameObject());
        destroyer->victim = parent->gameObject();
    });
    // Raw pointers would dangle after the frame, while a Ref reads null once its target is
    // destroyed.
    Ref<Recorder> parentRef = parent;
    Ref<Recorder> childRef = child;
    Journal::Clear();
    engine.AdvanceFrames(1);
    EXPECT_TRUE(destroyer->victimStillThereAfterCall);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    // Both still updated in the frame of the call, then left the scene at its end.
    EXPECT_LT(Journal::IndexOf("child.Update"), Journal::IndexOf("parent.OnDisable"));
    // The child goes down with its parent, and must hear OnDestroy once, not once for each way it
    // could be reached.
    EXPECT_EQ(Journal::Count("parent.OnDestroy"), 1);
    EXPECT_EQ(Journal::Count("child.OnDestroy"), 1);
    EXPECT_EQ(engine.runtime().scene().roots().size(), 1u);
}

TEST_F(Lifecycle, DestroyImmediateActsAtOnceAndRefsReadNull) {
    engine.LoadScene([&] { MakeRecorder("a"); });
    Ref<GameObject> object = engine.runtime().scene().roots().front().get();
    Journal::Clear();
    DestroyImmediate(object.get());
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(object);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(engine.runtime().scene().roots().empty());
}

TEST_F(Lifecycle, DestroyedNeverAwakenedComponentHearsNoGoodbye) {
    GameObject* hidden = nullptr;
    engine.LoadScene([&] {
        hidden = GameObject::Create("hidden");
        hidden->SetActive(false);
        // A component that never had Awake gets neither OnDisable nor OnDestroy.
        MakeRecorder("never", hidden);
    });
    DestroyImmediate(hidden);
    EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(Lifecycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    engine.LoadScene([&] {
        GameObject::Create("thrower")->AddComponent<Thrower>();
        // Created after the thrower, so it updates later in the same frame; its one Update shows
        // that the exception did not stop the loop.
        MakeRecorder("after");
    });
    engine.AdvanceFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of 'thrower': boom"));
    EXPECT_EQ(Journal::Count("after.Update"), 1);
}

TEST_F(Lifecycle, DestroyingAComponentRemovesItAtTheEndOfTheFrame) {
    Recorder* recorder = MakeRecorder("a");
    GameObject* object = recorder->gameObject();
    engine.AdvanceFrames(1);
    Journal::Clear();
    // Called between frames, so the next frame still updates the component before removing it at
    // its end.
    Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder) << "still there until the frame ends";
    engine.AdvanceFrames(1);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(object->IsAlive());

    LogCapture log;
    // The transform is the exception: its removal is refused with an error, and the object keeps
    // it.
    DestroyImmediate(object->transform());
    EXPECT_NE(object->transform(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The RectTransform of 'a' cannot be removed: destroy the object instead"));
}

TEST_F(Lifecycle, ComponentSearchesWalkChildrenInOrderAndSkipInactiveOnesUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    Recorder* first = MakeRecorder("first", root);
    GameObject* hidden = GameObject::Create("hidden", root);
    hidden->SetActive(false);
    Recorder* inHidden = MakeRecorder("inHidden", hidden);
    Recorder* last = MakeRecorder("last", root);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), first);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{first, last}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{first, inHidden, last}));
    // The search upwards starts at the object itself, so it finds its own transform and not the
    // parent's.
    EXPECT_EQ(inHidden->gameObject()->GetComponentInParent<RectTransform>(), inHidden->transform());
    // The path is relative to root, and Find also goes through inactive objects.
    EXPECT_EQ(root->Find("hidden/inHidden"), inHidden->gameObject());
    last->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), last);
    // Moving last to index 0 pushes first from 0 to 1.
    EXPECT_EQ(first->gameObject()->GetSiblingIndex(), 1);
}

} // namespace
