/*
 * Follows an object's scale through a pulse that grows and then shrinks back, frame by frame.
 * Activate spends the frame in which the base scale is taken and the grow is made, so the counts
 * after it start at the base. The grow's completion makes the shrink, and with looping the
 * shrink's completion makes the next grow; Stop works by breaking that chain, while StopScale
 * kills the running tweens. The expected duration is checked separately, on a bare component.
 */
#include <gtest/gtest.h>

#include "effects/ImageScaleAnimation.h"
#include "effects/TweenScene.h"

using engine::Vector3;
using zelvoria::ImageScaleAnimation;

namespace {

// Grows to twice its size in half a second and shrinks back in half a second, linearly; the
// shrink is made when the grow completes and moves from the frame after.
class ImageScaleAnimationTest : public effects_testing::TweenScene {
protected:
    // Each half takes five frames, so a pulse from scale 1 changes by 0.2 a frame and is over
    // after ten.
    ImageScaleAnimation* MakePulse(bool autoStart = true) {
        auto* pulse = Make<ImageScaleAnimation>();
        pulse->_autoStart = autoStart;
        pulse->_scaleFactor = 2.0f;
        pulse->_scaleAnimationDuration = 0.5f;
        pulse->_scaleAnimationBackDuration = 0.5f;
        pulse->_easeTypeScale = engine::Ease::Linear;
        pulse->_easeTypeScaleBack = engine::Ease::Linear;
        return pulse;
    }
    // A scale set on the target before this call becomes the base of the pulse.
    void Activate(ImageScaleAnimation* pulse) {
        pulse->gameObject()->SetActive(true);
        Frames(1);
    }
    // Reads x alone, which is enough where the scale is uniform.
    [[nodiscard]] float Scale() const { return target->localScale.x; }
};

TEST_F(ImageScaleAnimationTest, OnePulseGrowsByTheFactorAndShrinksBackToTheBase) {
    auto* pulse = MakePulse();
    target->localScale = {1.5f, 1.5f, 1.5f};
    Activate(pulse);
    EXPECT_EQ(pulse->GetOriginalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(pulse->GetScaleTo(), Vector3(3.0f, 3.0f, 3.0f));
    // Two of five frames grow by 0.4 x 1.5, from 1.5 to 2.1. Three frames into the shrink the
    // scale is 3.0 - 0.6 x 1.5, again 2.1.
    Frames(2);
    EXPECT_NEAR(Scale(), 2.1f, 1e-4);
    Frames(3);
    EXPECT_NEAR(Scale(), 3.0f, 1e-4);
    Frames(3);
    EXPECT_NEAR(Scale(), 2.1f, 1e-4);
    Frames(2);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4);
    Frames(10);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4) << "without _animateLoop one pulse is all";
    EXPECT_NEAR(target->localScale.y, 1.5f, 1e-4);
}

TEST_F(ImageScaleAnimationTest, TheGrowAndShrinkUseTheirOwnEasings) {
    auto* pulse = MakePulse();
    pulse->_easeTypeScale = engine::Ease::InQuad;
    pulse->_easeTypeScaleBack = engine::Ease::OutBack;
    Activate(pulse);
    Frames(2);
    // Base and growth are both 1, so the eased fraction can be added directly; two of five frames
    // are 0.4 of the way.
    EXPECT_NEAR(Scale(), 1 + engine::Easing::Evaluate(engine::Ease::InQuad, 0.4f), 1e-4);
    // Five more frames finish the grow and go two frames into the shrink, again a fraction of 0.4.
    Frames(5);
    EXPECT_NEAR(Scale(), 2 - engine::Easing::Evaluate(engine::Ease::OutBack, 0.4f), 1e-4);
}

TEST_F(ImageScaleAnimationTest, WithLoopItPulsesAgainAndAgain) {
    auto* pulse = MakePulse();
    pulse->_animateLoop = true;
    Activate(pulse);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Exact counts of five over three cycles show that no frame is lost when one half hands
        // over to the next.
        Frames(5);
        EXPECT_NEAR(Scale(), 2.0f, 1e-4) << "cycle " << cycle;
        Frames(5);
        EXPECT_NEAR(Scale(), 1.0f, 1e-4) << "cycle " << cycle; // and the next grow is made
    }
}

TEST_F(ImageScaleAnimationTest, DelaysHoldEachHalf) {
    auto* pulse = MakePulse();
    pulse->_animateScaleWithDelay = true;
    pulse->_scaleAnimationDelay = 0.3f;
    pulse->_animateScaleBackWithDelay = true;
    pulse->_scaleAnimationBackDelay = 0.2f;
    Activate(pulse);
    // In frames: 3 of waiting, 5 of growing, 2 of waiting, 5 of shrinking. The checks fall on the
    // ends of these stretches.
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(5);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4);
    Frames(2);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4) << "the shrink waits";
    Frames(5);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

TEST_F(ImageScaleAnimationTest, StopDuringTheGrowLeavesTheObjectGrown) {
    auto* pulse = MakePulse();
    pulse->_animateLoop = true;
    Activate(pulse);
    Frames(2);
    // The running grow is allowed to finish, but its completion makes no shrink, so the scale
    // stays at 2 even with looping on.
    pulse->Stop();
    Frames(20);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4);
}

TEST_F(ImageScaleAnimationTest, StopDuringTheShrinkEndsThePulseAtTheBase) {
    auto* pulse = MakePulse();
    pulse->_animateLoop = true;
    Activate(pulse);
    // Seven frames are two into the shrink. Stop lets it reach the base and then keeps the loop
    // from making another grow.
    Frames(7);
    pulse->Stop();
    Frames(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

TEST_F(ImageScaleAnimationTest, StopScaleKillsEveryTweenOfTheObjectWhereItIs) {
    auto* pulse = MakePulse();
    Activate(pulse);
    // Made between frames, so it moves together with the pulse: 90° in a second is 9° a frame, 27°
    // after three.
    engine::Tweens::LocalRotate(target, 90.0f, 1.0f).SetEase(engine::Ease::Linear);
    Frames(3);
    pulse->Stop();
    // Unlike Stop, this ends the tweens at once and without completing them, the unrelated turn
    // included. It also clears the flag that Stop has just set.
    pulse->StopScale();
    EXPECT_FALSE(pulse->stopped);
    Frames(10);
    EXPECT_NEAR(Scale(), 1.6f, 1e-4);
    EXPECT_NEAR(Angle(), 27.0f, 1e-3);
}

TEST_F(ImageScaleAnimationTest, RecalculateTakesTheScaleOfThatMomentAsTheNewBase) {
    auto* pulse = MakePulse(false);
    Activate(pulse);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "no auto start";
    // A z that differs from x and y shows that the factor is applied to each component: (0.5, 0.5,
    // 1) doubles to (1, 1, 2).
    target->localScale = {0.5f, 0.5f, 1.0f};
    // Sets the flag on purpose: if the restart left it set, the pulse would end after the grow and
    // the last check would find the doubled scale.
    pulse->Stop();
    pulse->RecalculateAndStartScale();
    EXPECT_FALSE(pulse->stopped);
    EXPECT_EQ(pulse->GetScaleTo(), Vector3(1.0f, 1.0f, 2.0f));
    Frames(5);
    EXPECT_EQ(target->localScale, Vector3(1.0f, 1.0f, 2.0f));
    Frames(5);
    EXPECT_EQ(target->localScale, Vector3(0.5f, 0.5f, 1.0f));
}

TEST_F(ImageScaleAnimationTest, StartScaleShrinksBackToTheScaleAskedFor) {
    auto* pulse = MakePulse(false);
    Activate(pulse);
    // The argument is the scale the shrink ends at, in place of the 1 the object had on
    // activation. Eleven frames cover both halves with one to spare.
    pulse->StartScale({0.25f, 0.25f, 0.25f});
    Frames(11);
    EXPECT_NEAR(Scale(), 0.25f, 1e-4);
}

// Needs no scene, as the duration follows from the fields alone. Both delays are given a value in
// each case, so one that is switched off must be left out: 0.5 + 0.4 = 0.9, plus 0.3 is 1.2, plus
// 0.7 is 1.6, with both 1.9.
TEST(ImageScaleAnimationDuration, OnePulseWithTheDelaysThatAreOn) {
    struct Case {
        bool growDelay;
        bool shrinkDelay;
        float expected;
    };
    for (const Case& c :
         {Case{false, false, 0.9f}, Case{true, false, 1.2f}, Case{false, true, 1.6f}, Case{true, true, 1.9f}}) {
        ImageScaleAnimation pulse;
        pulse._scaleAnimationDuration = 0.5f;
        pulse._scaleAnimationBackDuration = 0.4f;
        pulse._scaleAnimationDelay = 0.3f;
        pulse._scaleAnimationBackDelay = 0.7f;
        pulse._animateScaleWithDelay = c.growDelay;
        pulse._animateScaleBackWithDelay = c.shrinkDelay;
        EXPECT_FLOAT_EQ(pulse.GetAnimationDuration(), c.expected) << c.growDelay << c.shrinkDelay;
    }
}

} // namespace
