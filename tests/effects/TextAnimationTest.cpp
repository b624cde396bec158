/*
 * Compares the vertical offsets TextAnimation gives a label's characters with a sine wave worked
 * out from the game clock and the edges of the character boxes. Make wires label, wave height and
 * enabled flag together; the tests then advance frames and read the offsets back from the label.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/TextAnimation.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using zelvoria::TextAnimation;

namespace {

class TextAnimationTest : public ::testing::Test {
protected:
    TextAnimation* Make(bool enabled) {
        auto* object = engine::GameObject::Create("Title");
        object->transform()->sizeDelta = {400, 80};
        label = object->AddComponent<engine::Text>();
        label->text = "Zel via";
        auto* wave = object->AddComponent<TextAnimation>();
        wave->_textComponent = label;
        wave->_scaleFactor = 10;
        wave->_enabled = enabled;
        return wave;
    }

    platform::HeadlessEngine headless{540, 960, 0.1};
    engine::Text* label = nullptr;
};

TEST_F(TextAnimationTest, EachLetterRidesTheWaveOfTheGameClockAndItsPlace) {
    TextAnimation* wave = Make(true);
    for (int frame = 0; frame < 12; ++frame) {
        headless.AdvanceFrames(1);
        const float t = engine::Time::time();
        const auto boxes = label->GetCharacterBoxes();
        const auto& offsets = label->characterOffsets();
        // Both lists are indexed by the same i below, so a mismatch has to end the test here.
        ASSERT_EQ(offsets.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const float left = boxes[i].box.x;
            const float right = boxes[i].box.x + boxes[i].box.width;
            // A letter is lifted by the mean of the wave at its left and right edges, times the
            // scale factor 10; a character that isn't visible stays at 0. The value is computed
            // afresh for each frame, so a lift carried over from the frame before would show.
            const float expected =
                boxes[i].visible ? (std::sin(2 * t + 0.01f * left) + std::sin(2 * t + 0.01f * right)) * 10 / 2 : 0;
            EXPECT_NEAR(offsets[i].y, expected, 1e-4f) << "character " << i << " at t = " << t;
            EXPECT_FLOAT_EQ(offsets[i].x, 0) << "only vertical";
        }
    }
    // 2 * 0.25 + 0.01 * 100 = 1.5.
    EXPECT_NEAR(wave->WaveAt(0.25f, 100), std::sin(1.5f) * 10, 1e-5f);
}

TEST_F(TextAnimationTest, OffsetsNeverAddUpFromFrameToFrame) {
    Make(true);
    // 2t advances by π every π/2 s: the same frame of the wave comes back with the same lifts.
    headless.clock().SetFrameDuration(std::acos(-1.0) / 2);
    headless.AdvanceFrames(1);
    // A copy, because the label's offsets change in the frames that follow.
    const auto first = label->characterOffsets();
    // One frame is half a turn and would flip the sign of the lifts; two bring them back.
    headless.AdvanceFrames(2); // a full turn of the wave later
    const auto later = label->characterOffsets();
    ASSERT_EQ(first.size(), later.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i].y, later[i].y, 1e-3f);
    }
}

TEST_F(TextAnimationTest, DisabledItLeavesTheLabelAlone) {
    Make(false);
    headless.AdvanceFrames(5);
    // Empty, not a list of zeros: no offsets were set.
    EXPECT_TRUE(label->characterOffsets().empty());
}

} // namespace
