/*
 * Runs lists of move, turn, zoom and wait steps on one object and checks where it is after a
 * counted number of tenth-of-a-second frames. The total duration is a budget: the seconds of
 * turns, zooms and waits that are waited for come off it, and the moves share the rest by length
 * divided by their own duration value. That factor is fixed when the sequence starts and is reused
 * by loops. MakeSequence fills the fields, activates the object and spends the frame in which the
 * first step is made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/ImageRotateAnimation.h"
#include "effects/ImageTransformAnimation.h"
#include "effects/TweenScene.h"

using engine::Vector3;
using zelvoria::ImageTransformAnimation;
using Step = zelvoria::ImageTransformAnimationData;
using Type = zelvoria::ImageTransformAnimationData::TransformType;

namespace {

// For a move the fourth value is not a time: it divides the length when the budget is shared, so 2
// halves the move's share. In the other helpers it is seconds. Linear easing keeps positions
// proportional to frames.
Step MoveTo(float x, float y, float slowness = 1, bool wait = true) {
    return {Type::Move, {x, y, 0}, wait, slowness, engine::Ease::Linear};
}
// The angle goes into z, the axis of rotation in the plane.
Step RotateTo(float degrees, float seconds, bool wait = true) {
    return {Type::Rotate, {0, 0, degrees}, wait, seconds, engine::Ease::Linear};
}
Step ZoomTo(float scale, float seconds, bool wait = true) {
    return {Type::Zoom, {scale, scale, 1}, wait, seconds, engine::Ease::Linear};
}
// A wait has no target, so its vector stays at the default.
Step WaitFor(float seconds, bool wait = true) { return {Type::Wait, {}, wait, seconds, engine::Ease::Linear}; }

// The object starts at (100, 100). A step's tween is made in a frame and moves from the next.
class ImageTransformAnimationTest : public effects_testing::TweenScene {
protected:
    // Fields must be in place before SetActive, because the automatic start reads them on the
    // first activation. On return the object stands at the initial position and has not moved yet.
    ImageTransformAnimation* MakeSequence(std::vector<Step> steps, float totalDuration, bool loop = false) {
        auto* sequence = Make<ImageTransformAnimation>();
        sequence->_initialPosition = {100, 100, 0};
        sequence->_transformData = std::move(steps);
        sequence->_totalDuration = totalDuration;
        sequence->_autoStart = true;
        sequence->_loop = loop;
        sequence->gameObject()->SetActive(true);
        Frames(1); // first activation: the sequence starts
        return sequence;
    }
    [[nodiscard]] Vector3 Position() const { return target->position(); }
};

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // Allows a hundredth of a unit for rounding that builds up over many frames.
    if (Vector3::Distance(actual, expected) < 1e-2f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

TEST_F(ImageTransformAnimationTest, TwoMovesShareTheTotalTimeByTheirLengths) {
    // 300 units, then 100 units, in 4 seconds: 3 seconds and 1 second.
    MakeSequence({MoveTo(400, 100), MoveTo(400, 200)}, 4.0f);
    EXPECT_TRUE(Near(Position(), {100, 100, 0})) << "placed at the initial position";
    // 4 s over 400 units is 0.01 s a unit, so the first move takes 30 frames and 15 of them cover
    // 150 units.
    Frames(15);
    EXPECT_TRUE(Near(Position(), {250, 100, 0}));
    Frames(15);
    EXPECT_TRUE(Near(Position(), {400, 100, 0}));
    Frames(5);
    EXPECT_TRUE(Near(Position(), {400, 150, 0}));
    Frames(5);
    EXPECT_TRUE(Near(Position(), {400, 200, 0}));
}

TEST_F(ImageTransformAnimationTest, AMoveTakesItsLengthOverItsDurationAsItsShare) {
    // Equal lengths, the second with duration 2: weights 100 and 50 share 3 seconds as 2 and 1.
    ImageTransformAnimation* sequence = MakeSequence({MoveTo(200, 100, 1), MoveTo(300, 100, 2)}, 3.0f);
    // The weights are 100 / 1 and 100 / 2, together 150, which gives 0.02 s per unit of weight: 2
    // s for the first move and 1 s for the second.
    EXPECT_FLOAT_EQ(sequence->GetAnimationMoveSpeed(), 3.0f / 150.0f);
    Frames(20);
    EXPECT_TRUE(Near(Position(), {200, 100, 0}));
    Frames(5);
    EXPECT_TRUE(Near(Position(), {250, 100, 0}));
    Frames(5);
    EXPECT_TRUE(Near(Position(), {300, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, WaitingTurnsAndWaitsAreTakenOutOfTheMoveBudget) {
    // A 1 s wait and a 1 s turn leave the one move 3 of the 5 seconds.
    MakeSequence({WaitFor(1.0f), RotateTo(90, 1.0f), MoveTo(400, 100)}, 5.0f);
    // The steps take 10, 10 and 30 frames, which adds up to the 5 s asked for.
    Frames(10);
    EXPECT_FLOAT_EQ(target->rotation(), 0) << "still waiting";
    Frames(10); // the wait's delayed call made the turn in the last frame
    EXPECT_NEAR(target->rotation(), 90.0f, 1e-3);
    EXPECT_TRUE(Near(Position(), {100, 100, 0}));
    Frames(15); // 3 s for 300 units
    EXPECT_TRUE(Near(Position(), {250, 100, 0}));
    Frames(15);
    EXPECT_TRUE(Near(Position(), {400, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, WhenTheOtherStepsTakeAllTheTimeMovesAreInstant) {
    ImageTransformAnimation* sequence = MakeSequence({ZoomTo(2, 1.0f), MoveTo(400, 100)}, 1.0f);
    // The zoom uses the whole second, so nothing is left to share and the factor is 0. The move
    // then jumps to its target as soon as it is made.
    EXPECT_FLOAT_EQ(sequence->GetAnimationMoveSpeed(), 0);
    Frames(11);
    EXPECT_NEAR(target->localScale.x, 2.0f, 1e-4);
    Frames(1);
    EXPECT_TRUE(Near(Position(), {400, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, ATurnNotWaitedForRunsTogetherWithTheNextMove) {
    // As the turn is not waited for, its second does not come off the budget. Both tweens last the
    // full second and stand half way after five frames.
    MakeSequence({RotateTo(90, 1.0f, false), MoveTo(200, 100)}, 1.0f);
    Frames(5);
    EXPECT_NEAR(target->rotation(), 45.0f, 1e-3);
    EXPECT_TRUE(Near(Position(), {150, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, AWaitNotWaitedForStillWaitsButKeepsTheMoveBudget) {
    ImageTransformAnimation* sequence = MakeSequence({WaitFor(1.0f, false), MoveTo(200, 100)}, 2.0f);
    // The wait still holds up the move for ten frames, so the run lasts 3 s although the total
    // says 2. At 0.02 s a unit, ten frames of moving cover 50 of the 100 units.
    EXPECT_FLOAT_EQ(sequence->GetAnimationMoveSpeed(), 2.0f / 100.0f) << "the whole 2 s go to the move";
    Frames(10);
    EXPECT_TRUE(Near(Position(), {100, 100, 0}));
    Frames(10);
    EXPECT_TRUE(Near(Position(), {150, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, ALoopStartsAgainFromWhereTheObjectIs) {
    // The zooms take 1 of the 2 seconds, which leaves 0.01 s a unit for the 100 units of the first
    // move.
    MakeSequence({MoveTo(200, 100), ZoomTo(2, 0.5f), ZoomTo(1, 0.5f)}, 2.0f, true);
    Frames(10);
    EXPECT_TRUE(Near(Position(), {200, 100, 0}));
    target->SetPosition({0, 100, 0}); // moved by something else during the zooms
    Frames(10);
    EXPECT_NEAR(target->localScale.x, 1.0f, 1e-4);
    // The move's time comes from the factor fixed at the start and the distance from here.
    Frames(10);
    // The second round starts at 0 and not at the initial 100. Its 200 units take 2 s at the fixed
    // factor, so ten frames reach the middle.
    EXPECT_TRUE(Near(Position(), {100, 100, 0}));
    Frames(10);
    EXPECT_TRUE(Near(Position(), {200, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, StartingTwiceDoesNothingTheSecondTime) {
    ImageTransformAnimation* sequence = MakeSequence({MoveTo(200, 100)}, 1.0f);
    Frames(5);
    sequence->StartTransform();
    EXPECT_TRUE(Near(Position(), {150, 100, 0})) << "not put back at the initial position";
    Frames(5);
    EXPECT_TRUE(Near(Position(), {200, 100, 0}));
    // The sequence still counts as started after its last step, so this call does not send the
    // object back to 100 either.
    sequence->StartTransform();
    Frames(5);
    EXPECT_TRUE(Near(Position(), {200, 100, 0}));
}

TEST_F(ImageTransformAnimationTest, AnEmptyListLeavesTheObjectAtTheInitialPositionNotStarted) {
    ImageTransformAnimation* sequence = MakeSequence({}, 1.0f);
    // The initial position is applied before the list is looked at, but with no step to run the
    // started flag stays off.
    EXPECT_FALSE(sequence->IsAnimationStarted());
    EXPECT_TRUE(Near(Position(), {100, 100, 0}));
}

// Built by hand because the wheel has to be linked, and StartTransform called, before the object
// is activated. The wheel is a child, so it becomes active together with the sequence.
TEST_F(ImageTransformAnimationTest, MovesTurnTheLinkedWheelsByTheirDirection) {
    auto* sequence = Make<ImageTransformAnimation>();
    auto* wheelObject = engine::GameObject::Create("Wheel", sequence->gameObject());
    auto* wheel = wheelObject->AddComponent<zelvoria::ImageRotateAnimation>();
    wheel->_animateDuration = 1.0f;
    wheel->_autoStart = false;
    sequence->AddImageRotateAnimation(wheel);
    sequence->_initialPosition = {100, 100, 0};
    sequence->_transformData = {MoveTo(100, 300), MoveTo(0, 300)}; // same x counts as right
    // The moves are 200 and 100 units long, so 3 s divide into 20 frames and 10 frames.
    sequence->_totalDuration = 3.0f;
    sequence->_autoUpdateImageRotateAnimationDirections = true;
    // Has to exist before StartTransform, which logs the direction of the first move.
    engine::LogCapture log;
    sequence->StartTransform(); // before its first activation: the wheel has not started yet
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "_currentDirectionToRight: True"));
    sequence->gameObject()->SetActive(true);
    // The wheel's spin was already made by StartTransform, so all three frames turn it, 36° each.
    Frames(3);
    EXPECT_NEAR(wheelObject->transform()->localRotation, -108.0f, 1e-3) << "clockwise";
    Frames(20); // the second move, leftwards
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "_currentDirectionToRight: False"));
    // Read after the wheel has changed direction, so the comparison does not depend on the frame
    // in which the change came.
    const float turned = wheelObject->transform()->localRotation;
    Frames(2);
    EXPECT_NEAR(wheelObject->transform()->localRotation, turned + 72.0f, 1e-3) << "anticlockwise";
}

TEST_F(ImageTransformAnimationTest, DirectionsBeforeAnyMoveAreNotSet) {
    auto* sequence = Make<ImageTransformAnimation>();
    // The wheel sits on the sequence's own object, so a spin it started would show as a tween of
    // `target`.
    auto* wheel = sequence->gameObject()->AddComponent<zelvoria::ImageRotateAnimation>();
    wheel->_autoStart = false;
    sequence->AddImageRotateAnimation(wheel);
    sequence->gameObject()->SetActive(true);
    engine::LogCapture log;
    // There are no steps and so no direction yet; the call logs that and leaves the wheel
    // standing.
    sequence->UpdateImageRotateAnimationDirections();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "_currentDirectionToSet: false"));
    Frames(5);
    EXPECT_FALSE(engine::Tweens::IsTweening(target));
}

TEST_F(ImageTransformAnimationTest, TheFinalTransformFliesThenBouncesOrHides) {
    // A long wait keeps the sequence itself from moving the object while the final transform is
    // tested.
    ImageTransformAnimation* sequence = MakeSequence({WaitFor(100.0f)}, 100.0f);
    sequence->UpdateToFinalTransform();
    Frames(10);
    EXPECT_TRUE(Near(Position(), {100, 100, 0})) << "nothing without _canTransformFinally";

    sequence->_canTransformFinally = true;
    sequence->_finalPosition = {300, 500, 0};
    sequence->_finalScale = {3, 3, 1};
    sequence->UpdateToFinalTransform();
    Frames(5);
    // The position is reached first, and the scale has settled at the final value after 15 more
    // frames.
    EXPECT_TRUE(Near(Position(), {300, 500, 0}));
    Frames(15);
    EXPECT_NEAR(target->localScale.x, 3.0f, 1e-4);

    sequence->_hideFinally = true;
    sequence->UpdateToFinalTransform();
    // Checked without advancing a frame, since hiding takes place inside the call and no flight
    // comes before it.
    EXPECT_FALSE(sequence->gameObject()->activeSelf()) << "at once";
}

} // namespace
