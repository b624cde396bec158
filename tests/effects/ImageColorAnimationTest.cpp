/*
 * Drives ImageColorAnimation in a headless engine and reads the graphic's colour back as whole
 * numbers from 0 to 255. Make builds the object inactive, so a test can change speed, initial
 * colour or target before SetActive(true) lets the component start. Long runs go through Phases,
 * which folds the change of each frame into stretches that fit a short expected list; short runs
 * compare single colours. The frame counts are exact, because the animation takes one step a
 * frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/ImageColorAnimation.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using zelvoria::ImageColorAnimation;

namespace {

using Rgb = std::array<int, 3>;

// One stretch of the cycle: which channel moved, which way, and where it ended.
struct Phase {
    char channel;
    bool up;
    // The value before the first step of the stretch, while `to` is the value after its last: r
    // 115->255 at speed 1 stands for 140 steps.
    int from;
    int to;
    // EXPECT_EQ on vectors of phases needs this; the stream operator below makes a failure print
    // as "r up 115->255".
    friend bool operator==(const Phase&, const Phase&) = default;
};

std::ostream& operator<<(std::ostream& out, const Phase& phase) {
    return out << phase.channel << (phase.up ? " up " : " down ") << phase.from << "->" << phase.to;
}

// Rounds to the nearest unit. The cast truncates, so without the added 0.5 a product just under
// 115 would read as 114. Meant for components that are not negative.
int Channel(float component) { return static_cast<int>(component * 255.0f + 0.5f); }

Rgb Of(const engine::Graphic& graphic) {
    return {Channel(graphic.color.r), Channel(graphic.color.g), Channel(graphic.color.b)};
}

class ImageColorAnimationTest : public ::testing::Test {
protected:
    ImageColorAnimation* Make(bool withImage = true, bool withText = false) {
        auto* object = engine::GameObject::Create("Background");
        object->SetActive(false);
        if (withImage) {
            image = object->AddComponent<engine::Image>();
            // Black is none of the colours the animation is given here, so a graphic still at 0,
            // 0, 0 was not touched, not even by the reset.
            image->color = {0, 0, 0, 1};
        }
        if (withText) {
            text = object->AddComponent<engine::Text>();
            text->color = {0, 0, 0, 1};
        }
        return object->AddComponent<ImageColorAnimation>();
    }

    // Runs `frames` frames and groups the colour changes into phases. The first frame runs the
    // first activation (the reset) and the first step.
    std::vector<Phase> Phases(const engine::Graphic& graphic, Rgb start, int frames) {
        std::vector<Phase> phases;
        // `start` has to be the colour the reset puts up, not the one on the graphic now. Reset
        // and first step share a frame, so starting from Make's black the list would begin with r
        // up 0->116 instead of 115->116.
        Rgb before = start;
        for (int i = 0; i < frames; ++i) {
            headless.AdvanceFrames(1);
            const Rgb now = Of(graphic);
            for (std::size_t c = 0; c < 3; ++c) {
                if (now[c] == before[c]) {
                    continue;
                }
                const char name = "rgb"[c];
                const bool up = now[c] > before[c];
                // A further step of the same channel in the same direction extends the last phase:
                // 115->116 and 116->117 become 115->117. Frames without a change don't split a
                // phase, and channels that move in the same frame are recorded in the order r, g,
                // b.
                if (!phases.empty() && phases.back().channel == name && phases.back().up == up) {
                    phases.back().to = now[c];
                } else {
                    phases.push_back({name, up, before[c], now[c]});
                }
            }
            before = now;
        }
        return phases;
    }

    platform::HeadlessEngine headless;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ImageColorAnimationTest, TheDefaultColourCyclesThroughSixPhasesOneUnitAFrame) {
    ImageColorAnimation* animation = Make();
    animation->gameObject()->SetActive(true);
    // Blue starts at 191, between the bounds, so its first rise is 64 steps while its fall to 115
    // takes 140. The 280 frames after the first lap of 764 add red up and green down once more,
    // hence eight entries.
    const std::vector<Phase> expected{
        {'r', true, 115, 255}, {'g', false, 255, 115}, {'b', true, 191, 255}, {'r', false, 255, 115},
        {'g', true, 115, 255}, {'b', false, 255, 115}, {'r', true, 115, 255}, {'g', false, 255, 115},
    };
    // 140 + 140 + 64 + 140 + 140 + 140 steps, then round again.
    const std::vector<Phase> phases = Phases(*image, {115, 255, 191}, 764 + 280);
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(animation->GetColorMin(), 115);
    EXPECT_EQ(animation->GetColorMax(), 255);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(ImageColorAnimationTest, TheFirstFrameStartsFromTheInitialColour) {
    ImageColorAnimation* animation = Make();
    animation->gameObject()->SetActive(true);
    headless.AdvanceFrames(1);
    // The reset to 115 and a step of 1 have both happened by the end of the first frame.
    EXPECT_EQ(Of(*image), (Rgb{116, 255, 191}));
}

TEST_F(ImageColorAnimationTest, SetProcessingFalseFreezesAndTrueStartsAgainFromTheInitialColour) {
    ImageColorAnimation* animation = Make();
    animation->gameObject()->SetActive(true);
    headless.AdvanceFrames(150); // into the green phase
    animation->SetProcessing(false);
    const Rgb frozen = Of(*image);
    // 140 frames take red from 115 to 255, and the other 10 take green from 255 to 245.
    EXPECT_EQ(frozen, (Rgb{255, 245, 191}));
    headless.AdvanceFrames(30);
    EXPECT_EQ(Of(*image), frozen);

    animation->SetProcessing(true);
    EXPECT_EQ(Of(*image), (Rgb{115, 255, 191})) << "the reset puts the initial colour up at once";
    // Three frames after the reset are three steps: 115 + 3 = 118.
    headless.AdvanceFrames(3);
    EXPECT_EQ(Of(*image), (Rgb{118, 255, 191})) << "red goes up first again";
}

TEST_F(ImageColorAnimationTest, ALargeSpeedStopsAtTheEndOfTheRangeInsteadOfWrapping) {
    // Bounds 10 and 250; steps of 100 overshoot 255 going up and 0 going down.
    ImageColorAnimation* animation = Make();
    animation->_initialColor = {10.0f / 255, 250.0f / 255, 120.0f / 255, 1};
    animation->speed = 100;
    animation->gameObject()->SetActive(true);
    std::vector<Rgb> seen;
    for (int i = 0; i < 9; ++i) {
        headless.AdvanceFrames(1);
        seen.push_back(Of(*image));
    }
    // A phase goes on until its channel has reached or passed the bound: 210 is still under 250
    // and 50 still over 10, so red and green each take a third step. That step is cut at 255 or 0,
    // and the next frame moves the next channel.
    const std::vector<Rgb> expected{
        {110, 250, 120}, {210, 250, 120}, {255, 250, 120}, // red up: 310 stops at 255, past the bound
        {255, 150, 120}, {255, 50, 120},  {255, 0, 120},   // green down: -50 stops at 0
        {255, 0, 220},   {255, 0, 255},                    // blue up
        {155, 0, 255},                                     // red down
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ImageColorAnimationTest, EqualChannelsEndAPhaseEveryFrame) {
    ImageColorAnimation* animation = Make();
    animation->_initialColor = {200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    animation->gameObject()->SetActive(true);
    // Both bounds are 200, so a single step already meets the bound and the next frame belongs to
    // the next channel. Six steps bring the three channels back to 200, and the seventh starts the
    // second lap.
    EXPECT_EQ(Phases(*image, {200, 200, 200}, 7), (std::vector<Phase>{{'r', true, 200, 201},
                                                                      {'g', false, 200, 199},
                                                                      {'b', true, 200, 201},
                                                                      {'r', false, 201, 200},
                                                                      {'g', true, 199, 200},
                                                                      {'b', false, 201, 200},
                                                                      {'r', true, 200, 201}}));
    EXPECT_EQ(animation->GetColorMin(), 200);
    EXPECT_EQ(animation->GetColorMax(), 200);
}

TEST_F(ImageColorAnimationTest, WithAnimateTextColorTheLabelIsColouredAndThePictureIsNot) {
    ImageColorAnimation* animation = Make(true, true);
    animation->animateTextColor = true;
    animation->gameObject()->SetActive(true);
    headless.AdvanceFrames(2);
    // Two frames give 115 + 2 on the label.
    EXPECT_EQ(Of(*text), (Rgb{117, 255, 191}));
    EXPECT_EQ(Of(*image), (Rgb{0, 0, 0}));
}

TEST_F(ImageColorAnimationTest, WithoutTheChosenGraphicNothingChanges) {
    ImageColorAnimation* animation = Make(true, false);
    animation->animateTextColor = true; // but there is no label
    animation->gameObject()->SetActive(true);
    headless.AdvanceFrames(20);
    EXPECT_EQ(Of(*image), (Rgb{0, 0, 0}));
}

TEST_F(ImageColorAnimationTest, AlphaKeepsItsInitialValue) {
    ImageColorAnimation* animation = Make();
    // Make gave the image alpha 1, so reading 102 shows that the alpha of the initial colour was
    // applied and then kept through 40 steps.
    animation->_initialColor = {0.5f, 0.2f, 0.9f, 102.0f / 255};
    animation->gameObject()->SetActive(true);
    headless.AdvanceFrames(40);
    EXPECT_EQ(Channel(image->color.a), 102);
}

} // namespace
