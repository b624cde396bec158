/*
 * Runs tweens in a headless engine whose frames last 0.1 s and compares the animated value with
 * one worked out by hand after a given number of frames. A tween is made with its end value and
 * duration, shaped by chained setters, and then moves as frames are advanced. Loops are run from a
 * table of cases on the same fixture, and the easing curves are checked directly, without an
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

class Tweening : public ::testing::Test {
protected:
    void SetUp() override {
        // 0.1 s frames keep the arithmetic readable.
        object = GameObject::Create("target");
        target = object->transform();
    }
    platform::HeadlessEngine engine{540, 960, 0.1};
    GameObject* object = nullptr;
    RectTransform* target = nullptr;
};

TEST_F(Tweening, StartsInTheFrameAfterItIsMadeAndEasesOutQuadByDefault) {
    Tweens::Scale(target, 3.0f, 1.0f);
    engine.AdvanceFrames(1); // made before frame 1: it advances from frame 1 on
    EXPECT_NEAR(target->localScale.x, 1 + 2 * Easing::Evaluate(Ease::OutQuad, 0.1f), 1e-4);
    engine.AdvanceFrames(4);
    // The change is 2, from scale 1 to 3. OutQuad gives 0.75 at the half, so after five frames the
    // scale is 2.5.
    EXPECT_NEAR(target->localScale.x, 1 + 2 * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-4);
}

TEST_F(Tweening, ATweenMadeDuringAFrameWaitsForTheNextOne) {
    struct Starter : Component {
        void Start() override { Tweens::MoveX(transform(), 100, 1.0f).SetEase(Ease::Linear); }
    };
    object->AddComponent<Starter>();
    const float x0 = target->position().x;
    engine.AdvanceFrames(1); // Start runs in frame 1 and makes the tween
    EXPECT_FLOAT_EQ(target->position().x, x0);
    engine.AdvanceFrames(1);
    EXPECT_NEAR(target->position().x, x0 + (100 - x0) * 0.1f, 1e-3);
}

TEST_F(Tweening, StartValueIsReadWhenTheDelayEnds) {
    target->SetPosition({0, 0, 0});
    Tweens::MoveX(target, 100, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.AdvanceFrames(3);
    EXPECT_FLOAT_EQ(target->position().x, 0) << "nothing moves during the delay";
    target->SetPosition({50, 0, 0}); // moved by something else while the tween waits
    engine.AdvanceFrames(2);         // 0.5 s: the delay ends, the start is read now
    EXPECT_NEAR(target->position().x, 50, 1e-3);
    engine.AdvanceFrames(5);
    // Half way from 50 to 100. A start read when the tween was made, at 0, would give 50 here.
    EXPECT_NEAR(target->position().x, 75, 1e-3);
    engine.AdvanceFrames(5);
    EXPECT_NEAR(target->position().x, 100, 1e-3);
}

TEST_F(Tweening, KillStopsWhereItIsAndRunsNoCompletion) {
    int completions = 0;
    Tweens::Scale(target, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::LocalRotate(target, 90, 1.0f).OnComplete([&] { ++completions; });
    engine.AdvanceFrames(5);
    // Kill answers with the number of tweens it stopped: the scale and the rotation of the same
    // target.
    EXPECT_EQ(Tweens::Kill(target), 2);
    const Vector3 frozen = target->localScale;
    engine.AdvanceFrames(10);
    EXPECT_EQ(target->localScale, frozen);
    EXPECT_NEAR(frozen.x, 1.5f, 1e-4);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_F(Tweening, CompletionRunsOnceAfterTheLastLoop) {
    int completions = 0;
    Tweens::Scale(target, 2.0f, 0.5f).SetLoops(3).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Three loops of 0.5 s take 15 frames, so after 14 the last one is still running.
    engine.AdvanceFrames(14);
    EXPECT_EQ(completions, 0);
    engine.AdvanceFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(target->localScale.x, 2);
    engine.AdvanceFrames(5);
    EXPECT_EQ(completions, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int frames; // of 0.1 s, cycles of 0.4 s from 0 to 10
    float expected;
};

class Loops : public Tweening, public ::testing::WithParamInterface<LoopCase> {};

// Progress is elapsed time over 0.4 s: 6 frames are 1.5 cycles, 7 are 1.75 and 9 are 2.25. At
// 1.75, Restart gives 0.75 × 10 = 7.5, Yoyo is on its way back at 2.5, and Incremental adds the
// finished cycle, 10 + 7.5 = 17.5. At 1.5, Restart and Yoyo both give 5, so it takes the 7 frame
// rows to tell them apart.
TEST_P(Loops, CyclesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    target->localRotation = 0;
    Tweens::To([this] { return target->localRotation; }, [this](float v) { target->localRotation = v; }, 10, 0.4f)
        .SetLoops(-1, c.type)
        .SetEase(Ease::Linear);
    engine.AdvanceFrames(c.frames);
    EXPECT_NEAR(target->localRotation, c.expected, 1e-3) << c.name;
}

// The row names hold spaces, which GoogleTest does not accept in a parameter's name, so they go
// through CaseName first.
INSTANTIATE_TEST_SUITE_P(
    Tweening, Loops,
    ::testing::Values(LoopCase{"restart mid second cycle", LoopType::Restart, 6, 5},
                      LoopCase{"yoyo mid way back", LoopType::Yoyo, 6, 5},
                      LoopCase{"yoyo near the end of the way back", LoopType::Yoyo, 7, 2.5f},
                      LoopCase{"restart near the end of the second cycle", LoopType::Restart, 7, 7.5f},
                      LoopCase{"incremental goes on", LoopType::Incremental, 7, 17.5f},
                      LoopCase{"incremental third cycle", LoopType::Incremental, 9, 22.5f}),
    [](const ::testing::TestParamInfo<LoopCase>& row) { return testing_support::CaseName(row.param.name); });

TEST_F(Tweening, RelativeAddsToTheStartValue) {
    target->localScale = {2, 2, 1};
    Tweens::Scale(target, Vector3{1, 0.5f, 0}, 0.2f).SetRelative();
    engine.AdvanceFrames(2);
    EXPECT_EQ(target->localScale, (Vector3{3, 2.5f, 1}));
}

TEST_F(Tweening, RotationGoesTheShortestWayUnlessAskedBeyond360) {
    struct Case {
        float start, end;
        RotateMode mode;
        bool relative;
        float halfway;
    };
    // Fast takes the shorter way round: 350 to 10 is +20, so half way is 360, not wrapped to 0,
    // and 10 to 350 is −20, half way 0. A relative turn of −360 in Fast comes to no turn at all,
    // while FastBeyond360 takes the number as given: −180 at the half, and 90 + 630 / 2 = 405.
    for (const Case& c :
         {Case{350, 10, RotateMode::Fast, false, 360}, Case{10, 350, RotateMode::Fast, false, 0},
          Case{0, -360, RotateMode::FastBeyond360, true, -180}, Case{0, -360, RotateMode::Fast, true, 0},
          Case{90, 720, RotateMode::FastBeyond360, false, 405}}) {
        // The previous case's tween is only half done and would go on writing the same rotation.
        Tweens::Kill(target);
        target->localRotation = c.start;
        Tweens::LocalRotate(target, c.end, 1.0f, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
        engine.AdvanceFrames(5);
        EXPECT_NEAR(target->localRotation, c.halfway, 1e-3) << c.start << " to " << c.end;
    }
}

TEST_F(Tweening, WorldRotationAndPositionFollowTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localRotation = 30;
    object->SetParent(parent, false);
    // Both end values are in world space: under a parent turned by 30, a world rotation of 90 is a
    // local one of 60.
    Tweens::Rotate(target, 90, 0.2f);
    Tweens::Move(target, {100, 200, 0}, 0.2f);
    engine.AdvanceFrames(2);
    EXPECT_NEAR(target->rotation(), 90, 1e-3);
    EXPECT_NEAR(target->localRotation, 60, 1e-3);
    EXPECT_NEAR(target->position().x, 100, 1e-3);
    EXPECT_NEAR(target->position().y, 200, 1e-3);
}

TEST_F(Tweening, KeepsRunningOnAHiddenObjectAndIsDroppedWithADestroyedOne) {
    bool completed = false;
    Tweens::Scale(target, 2.0f, 0.3f).OnComplete([&] { completed = true; });
    object->SetActive(false);
    engine.AdvanceFrames(3);
    EXPECT_TRUE(completed);

    GameObject* other = GameObject::Create("other");
    bool otherCompleted = false;
    Tweens::Scale(other->transform(), 2.0f, 0.3f).OnComplete([&] { otherCompleted = true; });
    engine.AdvanceFrames(1);
    // Destroyed after 0.1 of its 0.3 s. The five frames that follow would have been enough to
    // finish, so a completion that has not run by then was dropped.
    Destroy(other);
    engine.AdvanceFrames(5);
    EXPECT_FALSE(otherCompleted);
    EXPECT_EQ(engine.runtime().tweens().ActiveCount(), 0);
}

TEST_F(Tweening, FadeChangesOnlyTheAlpha) {
    auto* image = object->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    Tweens::Fade(image, 0, 0.2f);
    engine.AdvanceFrames(2);
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Steps through the numeric values from Unset to InOutBounce, so it relies on there being no
    // gaps between them; a curve added outside that range is not tested.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5) << e;
    }
}

TEST(Easing, KnownMidpoints) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0) << "back curves overshoot";
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);
}

} // namespace
