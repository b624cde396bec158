/*
 * Follows the angle of an object rocking about its rest angle. The first swing covers half the
 * configured angle, and the ones after it cover the whole angle in alternating directions, each
 * made by the completion of the one before. Starting, toggling and stopping all replace or end the
 * tween that is running, and the tests check at which angle that leaves the object.
 */
#include <gtest/gtest.h>

#include "effects/ImageRotateAnimation.h"
#include "effects/ImageShakeAnimation.h"
#include "effects/TweenScene.h"

using zelvoria::ImageShakeAnimation;

namespace {

// One swing a second in tenth-of-a-second frames: the default half swing of 30° moves 3° a
// frame, a full swing 6°. A swing's completion makes the next, which moves from the frame after.
class ImageShakeAnimationTest : public effects_testing::TweenScene {
protected:
    ImageShakeAnimation* MakeShaker(bool autoStart = true) {
        auto* shaker = Make<ImageShakeAnimation>();
        shaker->_animateDuration = 1.0f;
        shaker->_autoStart = autoStart;
        return shaker;
    }
    // The frame spent here makes the first swing of an auto-started shaker, so the counts after it
    // begin at the rest angle.
    void Activate(ImageShakeAnimation* shaker) {
        shaker->gameObject()->SetActive(true);
        Frames(1);
    }
};

TEST_F(ImageShakeAnimationTest, RocksBetweenPlusAndMinusHalfTheAngleForEver) {
    auto* shaker = MakeShaker();
    target->localRotation = 10.0f; // the rest angle it rocks about
    Activate(shaker);
    Frames(5);
    EXPECT_NEAR(Angle(), 10.0f - 15.0f, 1e-3) << "half way through the first, half swing";
    Frames(5);
    EXPECT_NEAR(Angle(), 10.0f - 30.0f, 1e-3);
    for (int swing = 0; swing < 4; ++swing) {
        Frames(5);
        EXPECT_NEAR(Angle(), 10.0f, 1e-3) << "swing " << swing << " passes the rest angle";
        Frames(5);
        // The first half swing went down to -20, so swing 0 climbs 60° to 40 and swing 1 returns
        // to -20.
        EXPECT_NEAR(Angle(), 10.0f + (swing % 2 == 0 ? 30.0f : -30.0f), 1e-3) << "swing " << swing;
    }
}

TEST_F(ImageShakeAnimationTest, TheFirstSwingGoesAnticlockwiseWhenTheSceneSaysSo) {
    auto* shaker = MakeShaker();
    shaker->_rotateClockwiseDirection = false;
    // This is the full angle: the first swing moves half of it, 0 to 10, and the next one all of
    // it, 10 to -10.
    shaker->_animateRotateDegree = 20.0f;
    Activate(shaker);
    Frames(10);
    EXPECT_NEAR(Angle(), 10.0f, 1e-3);
    Frames(10);
    EXPECT_NEAR(Angle(), -10.0f, 1e-3);
}

TEST_F(ImageShakeAnimationTest, StopLeavesTheObjectAtTheAngleItHad) {
    auto* shaker = MakeShaker();
    Activate(shaker);
    Frames(4);
    shaker->StopRotate();
    EXPECT_NEAR(Angle(), -12.0f, 1e-3);
    Frames(30);
    EXPECT_NEAR(Angle(), -12.0f, 1e-3);
    EXPECT_FALSE(engine::Tweens::IsTweening(target));
}

TEST_F(ImageShakeAnimationTest, ToggleBreaksInWithItsOwnSwingAndFullSwingsFollow) {
    auto* shaker = MakeShaker(false);
    Activate(shaker);
    shaker->StartToShake();
    Frames(5);
    EXPECT_NEAR(Angle(), -15.0f, 1e-3);
    // The new swing starts from the present angle, so -15 + 45 gives 30.
    shaker->ToggleShakeDirection(45.0f);
    EXPECT_FALSE(shaker->IsTurnClockWise());
    Frames(10);
    EXPECT_NEAR(Angle(), 30.0f, 1e-3) << "the half swing is cut short by a swing of 45° the other way";
    // Completing the swing turned the direction round again, ready for the full 60° back to -30.
    EXPECT_TRUE(shaker->IsTurnClockWise());
    Frames(10);
    EXPECT_NEAR(Angle(), -30.0f, 1e-3) << "then a full swing back";
}

TEST_F(ImageShakeAnimationTest, StartingAShakerKillsASpinnerOnTheSameObject) {
    auto* shaker = MakeShaker(false);
    auto* spinner = target->gameObject()->AddComponent<zelvoria::ImageRotateAnimation>();
    spinner->_animateDuration = 1.0f;
    Activate(shaker);
    Frames(2);
    EXPECT_NEAR(Angle(), -72.0f, 1e-3) << "the spinner turns";
    // The start kills the spinner's tween and takes the angle it left, -72, as the rest angle, so
    // the half swing ends at -102.
    shaker->StartToShake();
    Frames(10);
    EXPECT_NEAR(Angle(), -72.0f - 30.0f, 1e-3) << "only the shaker's swing moved it";
}

} // namespace
