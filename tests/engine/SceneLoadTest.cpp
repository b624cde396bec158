/*
 * Checks what a scene load destroys, what it keeps and when it takes effect. Components create,
 * mark or destroy objects from their hooks, and the tests then look at the scene's roots, at Refs
 * and at the Journal. A load asked for during a frame waits until its end, while one called from
 * outside has finished when it returns.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

// The pattern of the game's managers: the first copy becomes the instance and survives loads,
// a second one destroys its own object in its creation hook.
class ToySingleton : public Component {
public:
    // Static, so it outlives each test's engine; SetUp resets it to keep a stale pointer from
    // making the next first copy destroy itself.
    static ToySingleton* instance;
    std::string label;

    void Awake() override {
        if (instance != nullptr) {
            Journal::Add(label + " destroys itself");
            Destroy(gameObject());
            // Destroy does not act at once, so without this return the copy would go on to replace
            // the instance.
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A copy that destroyed itself also gets here, and must not clear the pointer to the one
        // that stays.
        if (instance == this) {
            instance = nullptr;
        }
    }
};
ToySingleton* ToySingleton::instance = nullptr;

// The label is set after AddComponent, so Awake can log it only when this is called inside a
// builder.
ToySingleton* MakeSingleton(const std::string& label) {
    auto* singleton = GameObject::Create(label)->AddComponent<ToySingleton>();
    singleton->label = label;
    return singleton;
}

class SceneLoads : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        ToySingleton::instance = nullptr;
    }
    platform::HeadlessEngine engine;
};

TEST_F(SceneLoads, ASecondSingletonDestroysItsObjectInItsCreationHook) {
    ToySingleton* first = nullptr;
    engine.LoadScene([&] {
        first = MakeSingleton("first");
        MakeSingleton("second");
    });
    EXPECT_EQ(ToySingleton::instance, first);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"second destroys itself"}));
    const auto& roots = engine.runtime().scene().roots();
    ASSERT_EQ(roots.size(), 1u) << "the copy is gone before the first frame";
    EXPECT_EQ(roots.front()->name(), "first");
}

TEST_F(SceneLoads, KeptObjectsSurviveALoadAndTheNewSceneReplacesTheRest) {
    Ref<ToySingleton> kept;
    Ref<GameObject> level;
    engine.LoadScene([&] {
        kept = MakeSingleton("manager");
        level = GameObject::Create("level 1");
        GameObject::Create("child", kept->gameObject());
    });
    engine.AdvanceFrames(1);
    engine.LoadScene([&] {
        // This copy finds the kept instance and destroys itself during the load, so its name is
        // missing from the roots below.
        MakeSingleton("manager again");
        GameObject::Create("level 2");
    });
    EXPECT_TRUE(kept);
    EXPECT_NE(kept->gameObject()->Find("child"), nullptr) << "children of a kept root are kept";
    EXPECT_FALSE(level);
    EXPECT_EQ(ToySingleton::instance, kept.get());
    std::vector<std::string> names;
    for (const auto& root : engine.runtime().scene().roots()) {
        names.push_back(root->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"manager", "level 2"}));
}

TEST_F(SceneLoads, ALoadAskedForInsideAFrameHappensAtItsEnd) {
    struct Loader : Component {
        bool done = false;
        void Update() override {
            if (done) {
                return;
            }
            done = true;
            Runtime::Current().LoadScene([] { GameObject::Create("next"); });
            // The request does not stop the current frame: this object is still created, but in
            // the old scene, and is gone when "next" takes over.
            Journal::Add(GameObject::Create("still here") != nullptr ? "built on" : "");
        }
    };
    engine.LoadScene([&] { GameObject::Create("loader")->AddComponent<Loader>(); });
    engine.AdvanceFrames(1);
    ASSERT_EQ(engine.runtime().scene().roots().size(), 1u);
    EXPECT_EQ(engine.runtime().scene().roots().front()->name(), "next");
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"built on"}));
}

TEST_F(SceneLoads, ABuilderFailureReachesTheCaller) {
    EXPECT_THROW(engine.LoadScene([] {
        // Leaves an object behind before the throw, so the load fails with its scene partly built.
        GameObject::Create("half built");
        throw std::runtime_error("content/levels.json: bad grid");
    }),
                 std::runtime_error);
    // Hooks are not left held back: a new object wakes at once.
    struct Probe : Component {
        void Awake() override { Journal::Add("probe awake"); }
    };
    GameObject::Create("probe")->AddComponent<Probe>();
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"probe awake"}));
}

} // namespace
