/*
 * Measures a spinning object's angle after a counted number of tenth-of-a-second frames. Activate
 * spends one frame in which an auto-started spin is made without moving yet, so later frame counts
 * start from the rest angle; StartToRotate between frames needs no such extra frame. A turn lasts
 * one second here, which makes 36° a frame, negative for clockwise. The random tests seed the
 * shared generator, predict the draw, and seed it again before the spinner draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/ImageRotateAnimation.h"
#include "effects/TweenScene.h"

using effects_testing::SameOrientation;
using zelvoria::ImageRotateAnimation;

namespace {

class ImageRotateAnimationTest : public effects_testing::TweenScene {
protected:
    // Returns the spinner before activation, so a test can still change direction, loops or random
    // options. Those fields must be set before Activate, which is when an automatic start reads
    // them.
    ImageRotateAnimation* MakeSpinner(bool autoStart = true) {
        auto* spinner = Make<ImageRotateAnimation>();
        spinner->_animateDuration = 1.0f;
        spinner->_autoStart = autoStart;
        return spinner;
    }
    void Activate(ImageRotateAnimation* spinner) {
        spinner->gameObject()->SetActive(true);
        Frames(1); // first activation: the spin is made
    }
};

TEST_F(ImageRotateAnimationTest, SpinsClockwiseAFullTurnPerDurationForEver) {
    Activate(MakeSpinner());
    Frames(3);
    EXPECT_NEAR(Angle(), -108.0f, 1e-3) << "clockwise is negative, linear, 36° per tenth";
    Frames(7);
    // Ten frames make a whole turn, and SameOrientation accepts 0 and -360 alike. After 25 more
    // frames, three and a half turns in total, the object is half a turn away from its start.
    EXPECT_TRUE(SameOrientation(Angle(), 0));
    Frames(25);
    EXPECT_TRUE(SameOrientation(Angle(), -180.0f));
    EXPECT_TRUE(engine::Tweens::IsTweening(target));
}

TEST_F(ImageRotateAnimationTest, AnticlockwiseWhenTheSceneSaysSo) {
    auto* spinner = MakeSpinner();
    spinner->_rotateClockwiseDirection = false;
    Activate(spinner);
    EXPECT_FALSE(spinner->IsTurnClockWise());
    Frames(2);
    EXPECT_NEAR(Angle(), 72.0f, 1e-3);
}

TEST_F(ImageRotateAnimationTest, ThreeLoopsTurnThreeTimesAndStopAtTheStartingOrientation) {
    auto* spinner = MakeSpinner();
    // A rest angle other than 0 shows that the spin is added to the angle the object had.
    target->localRotation = 20.0f;
    spinner->_loops = 3;
    Activate(spinner);
    // 15 frames turn 540°, one and a half turns, which leaves the object 180° from its start. 30
    // frames complete the three turns.
    Frames(15);
    EXPECT_TRUE(SameOrientation(Angle(), 20.0f - 180.0f)) << "half way through the second turn";
    Frames(15);
    EXPECT_TRUE(SameOrientation(Angle(), 20.0f));
    EXPECT_FALSE(engine::Tweens::IsTweening(target));
    Frames(5);
    EXPECT_TRUE(SameOrientation(Angle(), 20.0f));
}

TEST_F(ImageRotateAnimationTest, WithoutAutoStartItWaitsForStartToRotate) {
    auto* spinner = MakeSpinner(false);
    Activate(spinner);
    Frames(5);
    EXPECT_FLOAT_EQ(Angle(), 0);
    spinner->StartToRotate(); // between frames: it moves from the next one
    Frames(3);
    EXPECT_NEAR(Angle(), -108.0f, 1e-3);
}

TEST_F(ImageRotateAnimationTest, RightAndLeftLeaveTheDirectionThatToggleGoesBy) {
    auto* spinner = MakeSpinner(false);
    Activate(spinner);
    // This sets the spin going anticlockwise without touching the remembered direction, which is
    // why IsTurnClockWise still answers true.
    spinner->RotateToLeftDirection();
    Frames(2);
    EXPECT_NEAR(Angle(), 72.0f, 1e-3);
    EXPECT_TRUE(spinner->IsTurnClockWise());

    // Toggle inverts the remembered direction (clockwise), not the one spinning now: it keeps
    // turning anticlockwise.
    spinner->ToggleRotateDirection();
    EXPECT_FALSE(spinner->IsTurnClockWise());
    Frames(3);
    EXPECT_NEAR(Angle(), 72.0f + 108.0f, 1e-3);

    spinner->RotateToRightDirection();
    Frames(1);
    // The reference angle is read once the new spin is under way; two more frames then add 2 x 36
    // = 72° clockwise.
    const float afterRight = Angle();
    Frames(2);
    EXPECT_NEAR(Angle(), afterRight - 72.0f, 1e-3);
    // The remembered direction was still anticlockwise from the first toggle, since
    // RotateToRightDirection did not change it. Inverting it gives clockwise.
    spinner->ToggleRotateDirection();
    EXPECT_TRUE(spinner->IsTurnClockWise());
}

TEST_F(ImageRotateAnimationTest, StopKeepsTheAngleOfThatMoment) {
    auto* spinner = MakeSpinner();
    Activate(spinner);
    Frames(4);
    spinner->StopRotate();
    const float stopped = Angle();
    EXPECT_NEAR(stopped, -144.0f, 1e-3);
    Frames(20);
    EXPECT_FLOAT_EQ(Angle(), stopped);
}

TEST_F(ImageRotateAnimationTest, EveryStartKillsWhateverElseTweensTheObject) {
    auto* spinner = MakeSpinner(false);
    Activate(spinner);
    bool completed = false;
    // Growing from 1 to 2 in one second adds 0.1 a frame, so the kill after four frames leaves
    // 1.4. The callback must stay silent, because a killed tween does not count as completed.
    engine::Tweens::Scale(target, 2.0f, 1.0f).SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
    Frames(4);
    spinner->StartToRotate();
    Frames(20);
    EXPECT_NEAR(target->localScale.x, 1.4f, 1e-3) << "the scale stopped where it was";
    EXPECT_FALSE(completed);
}

TEST_F(ImageRotateAnimationTest, ARandomFirstDirectionIsClockwiseWhenTwiceTheDrawIsEven) {
    for (std::int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        engine::Random::InitState(seed);
        // A draw of 0.3 doubles to 0.6, floor 0, even, so clockwise; 0.7 doubles to 1.4, floor 1,
        // odd, so anticlockwise.
        const bool expectedClockwise = static_cast<int>(std::floor(2 * engine::Random::value())) % 2 == 0;
        // Seeding again makes the spinner draw the same value that was just used for the
        // prediction.
        engine::Random::InitState(seed);
        auto* spinner = MakeSpinner(false);
        spinner->_randomDirection = true;
        spinner->_rotateClockwiseDirection = !expectedClockwise; // ignored
        Activate(spinner);
        EXPECT_EQ(spinner->IsTurnClockWise(), expectedClockwise) << "seed " << seed;
    }
}

TEST_F(ImageRotateAnimationTest, ARandomDelayHoldsTheSpinForUpToHalfASecond) {
    // A seed whose draw gives a delay of a few frames.
    std::int32_t seed = 0;
    float delay = 0;
    // Tries seeds until the delay lies between 0.15 and 0.45 s, long enough to see the object wait
    // and clear of the upper limit.
    do {
        engine::Random::InitState(++seed);
        delay = engine::Random::Range(0.0f, 0.5f);
    } while (delay < 0.15f || delay > 0.45f);
    // Rewinds the generator, so the spinner's own draw repeats the delay measured above.
    engine::Random::InitState(seed);
    auto* spinner = MakeSpinner();
    spinner->_randomDelay = true;
    Activate(spinner);
    // Rounded down to whole frames that surely fit in the delay: 0.33 s gives 3.
    const int waitFrames = static_cast<int>(std::floor(delay / kFrame));
    Frames(waitFrames);
    EXPECT_FLOAT_EQ(Angle(), 0) << "still waiting after " << waitFrames << " frames";
    Frames(5);
    // Five frames can turn at most 180°. The looser limit of 100° leaves room for the part of them
    // that the rest of the delay uses up.
    EXPECT_LT(Angle(), -100.0f);
    EXPECT_GE(Angle(), -180.001f);
}

} // namespace
