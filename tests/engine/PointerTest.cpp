/*
 * Sends presses and releases through the headless engine and checks which objects hear pointer
 * down, up and click. The fixture's canvas holds a box filling the window and a smaller one over
 * its centre, and their handlers write into the Journal. A press picks the topmost target under
 * the pointer, or its nearest ancestor with a handler; the release goes to that same object, and a
 * click follows only if the pointer is still over it.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

class Touchable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::string label;
    void OnPointerDown(const PointerEventData&) override { Journal::Add(label + " down"); }
    void OnPointerUp(const PointerEventData&) override { Journal::Add(label + " up"); }
    void OnPointerClick(const PointerEventData&) override { Journal::Add(label + " click"); }
};

// 540 × 960 window, canvas at scale 1: world (x, y) is window pixel (x, 960 − y).
class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        engine.LoadScene([&] {
            canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            // Creation order decides the stacking: front comes later, so it lies on top and wins
            // where the two overlap.
            back = Box("back", canvas, {270, 480}, {540, 960});
            front = Box("front", canvas, {270, 480}, {100, 100});
        });
    }

    // The center is in world units with y up, while taps use window pixels with y down: a box at
    // (100, 100) is tapped at (100, 860). Passing false for handler leaves out the Touchable, so
    // the box can still be hit but has nothing to call.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, bool handler = true) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->sizeDelta = size;
        object->transform()->SetPosition(Vector3(center));
        object->AddComponent<Image>();
        if (handler) {
            object->AddComponent<Touchable>()->label = name;
        }
        return object;
    }

    // Press and Release each advance a frame, so a test can look at the Journal between the two.
    void Press(float x, float y) {
        engine.input().PointerDown(x, y);
        engine.AdvanceFrames(1);
    }
    void Release(float x, float y) {
        engine.input().PointerUp(x, y);
        engine.AdvanceFrames(1);
    }

    platform::HeadlessEngine engine;
    GameObject* canvas = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
};

TEST_F(PointerRouting, ATapGoesToTheTopmostTargetAndClicksOnRelease) {
    engine.TapAt(270, 480);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down", "front up", "front click"}));
    Journal::Clear();
    engine.TapAt(10, 10);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"back down", "back up", "back click"}));
}

TEST_F(PointerRouting, NoClickWhenReleasedOverAnotherObject) {
    // Front covers x 220…320 and y 430…530, so (10, 10) lies on back alone. The up still goes to
    // the object that was pressed, and the one under the release hears nothing.
    Press(270, 480);
    Release(10, 10);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down", "front up"}));
    Journal::Clear();
    Press(10, 10);
    Release(270, 480);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"back down", "back up"}));
}

TEST_F(PointerRouting, TheClickComesOnlyWithTheRelease) {
    Press(270, 480);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down"}));
    // A move of two pixels stays within front, so the click still counts.
    Release(272, 482);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down", "front up", "front click"}));
}

TEST_F(PointerRouting, AChildWithoutAHandlerPassesItToItsNearestAncestorWithOne) {
    GameObject* label = Box("label", front, {270, 480}, {40, 40}, false);
    label->AddComponent<Text>()->text = "hi";
    engine.TapAt(270, 480);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down", "front up", "front click"}));
}

TEST_F(PointerRouting, TargetsThatDoNotTakeThePointerAreSeenThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> change;
    };
    const Case cases[] = {
        {"raycastTarget off", [](GameObject* o) { o->GetComponent<Image>()->raycastTarget = false; }},
        {"hidden", [](GameObject* o) { o->SetActive(false); }},
        {"image disabled", [](GameObject* o) { o->GetComponent<Image>()->SetEnabled(false); }},
        {"canvas group not blocking", [](GameObject* o) { o->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal::Clear();
        // Created last, the cover would take the tap if its change had no effect, and the Journal
        // would show "cover down".
        GameObject* cover = Box("cover", canvas, {270, 480}, {100, 100});
        c.change(cover);
        engine.TapAt(270, 480);
        EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"front down", "front up", "front click"}));
        // Removed at once, so that the next case starts with front uncovered.
        DestroyImmediate(cover);
    }
}

TEST_F(PointerRouting, RotationAndScaleShapeWhatIsHit) {
    // A bar 200 wide and 20 high, turned upright and doubled in height: it now covers x 250…290
    // (20 × 2 wide) and y 380…580 around the window centre (270, 480).
    GameObject* bar = Box("bar", canvas, {270, 480}, {200, 20});
    bar->transform()->localRotation = 90;
    // The scale works along the bar's own height, before the turn, so on screen it widens the bar
    // from 260…280 to 250…290.
    bar->transform()->localScale = {1, 2, 1};
    struct Probe {
        float x, y;
        const char* hit;
    };
    // The points at x 255 and 288 miss unless the scale counts. Those at (350, 480) and (200, 470)
    // would hit a bar that was not turned, but lie outside front, so back gets them. At x 295 the
    // pointer is just past the bar and still on front.
    for (const Probe& p : {Probe{270, 395, "bar"}, Probe{255, 565, "bar"}, Probe{288, 480, "bar"},
                           Probe{350, 480, "back"}, Probe{200, 470, "back"}, Probe{295, 480, "front"}}) {
        Journal::Clear();
        engine.TapAt(p.x, p.y);
        ASSERT_FALSE(Journal::Lines().empty());
        EXPECT_EQ(Journal::Lines().front(), std::string(p.hit) + " down") << p.x << "," << p.y;
    }
}

TEST_F(PointerRouting, AButtonClicksOnlyWhileInteractable) {
    auto* button = front->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine.TapAt(270, 480);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    engine.TapAt(270, 480);
    front->AddComponent<CanvasGroup>();
    // The button's own flag is on again, so only the canvas group can stop this click.
    button->interactable = true;
    front->GetComponent<CanvasGroup>()->interactable = false;
    engine.TapAt(270, 480);
    EXPECT_EQ(clicks, 1);
    front->GetComponent<CanvasGroup>()->interactable = true;
    button->SetEnabled(false);
    engine.TapAt(270, 480);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, AHandlerThatDestroysItsObjectOnPressGetsNoMore) {
    struct SelfDestroyer : Component, IPointerDownHandler {
        void OnPointerDown(const PointerEventData&) override {
            Journal::Add("gone");
            // The object is gone before the release arrives, so neither up nor click may reach it,
            // and they must not fall to the back box either.
            DestroyImmediate(gameObject());
        }
    };
    GameObject* bomb = Box("bomb", canvas, {100, 100}, {50, 50}, false);
    bomb->AddComponent<SelfDestroyer>();
    engine.TapAt(100, 860);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"gone"}));
}

TEST_F(PointerRouting, TapHelperHitsTheObjectsCentreWhereverItIs) {
    GameObject* corner = Box("corner", canvas, {40, 900}, {30, 30});
    // Tap works out the window point itself, here (40, 60), and returns false when the object is
    // inactive.
    ASSERT_TRUE(engine.Tap(corner));
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"corner down", "corner up", "corner click"}));
    corner->SetActive(false);
    EXPECT_FALSE(engine.Tap(corner));
}

} // namespace
