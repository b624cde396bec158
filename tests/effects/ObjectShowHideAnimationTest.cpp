#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects/ObjectShowHideAnimation.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using zelvoria::ObjectShowHideAnimation;

namespace {

int CountStartingWith(const engine::LogCapture& capture, const std::string& start) {
    int count = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        count += line.text.starts_with(start) ? 1 : 0;
    }
    return count;
}

// A toast: an image with a text on it. Frames of 1 ms, so every 5 ms step of a fade lands in a
// frame of its own and the steps can be counted from the outside.
class ObjectShowHideAnimationTest : public ::testing::Test {
protected:
    ObjectShowHideAnimation* Make(float imageAlpha, float textAlpha = 1) {
        auto* object = engine::GameObject::Create("Toast");
        object->SetActive(false);
        image = object->AddComponent<engine::Image>();
        image->color = {0.2f, 0.4f, 0.6f, imageAlpha};
        text = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
        text->color = {0.9f, 0.8f, 0.7f, textAlpha};
        auto* animation = object->AddComponent<ObjectShowHideAnimation>();
        animation->_text = text;
        object->SetActive(true);
        return animation;
    }

    // Runs frames until the object has been shown and hidden again (or `limit` frames), and
    // sorts the image's alpha changes into steps up and steps down.
    void RunOnce(int limit) {
        float before = image->color.a;
        for (int frame = 0; frame < limit; ++frame) {
            headless.AdvanceFrames(1);
            const bool shown = image->gameObject()->activeSelf();
            if (shown && !seenShown) {
                seenShown = true;
                shownAt = engine::Time::timeAsDouble();
                before = image->color.a;
                continue;
            }
            if (!seenShown) {
                continue;
            }
            const float now = image->color.a;
            if (now > before) {
                ++stepsUp;
                fadedInAt = engine::Time::timeAsDouble();
                textAtTop = text->color.a;
            } else if (now < before) {
                ++stepsDown;
                if (stepsDown == 1) {
                    fadeOutBeganAt = engine::Time::timeAsDouble();
                }
            }
            before = now;
            if (!shown) {
                hiddenAt = engine::Time::timeAsDouble();
                return;
            }
        }
    }

    platform::HeadlessEngine headless{540, 960, 0.001};
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    bool seenShown = false;
    int stepsUp = 0;
    int stepsDown = 0;
    double shownAt = 0, fadedInAt = 0, fadeOutBeganAt = 0, hiddenAt = 0;
    float textAtTop = 0;
};

TEST_F(ObjectShowHideAnimationTest, AnOpaqueImageFadesInAndOutInSinglePrecisionSteps) {
    engine::LogCapture capture;
    Make(1.0f, 0.8f);
    headless.AdvanceFrames(1); // first activation
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "hidden until the fade-in";
    RunOnce(5000);
    // 0.005 a step reaches 1 after 200 steps in exact arithmetic; in single precision the sum of
    // 200 steps is still below 1, so a 201st is taken, and from there 202 steps reach 0.
    EXPECT_EQ(stepsUp, 201);
    EXPECT_EQ(stepsDown, 202);
    EXPECT_FALSE(image->gameObject()->activeSelf()) << "hidden again at the end";
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f) << "only alpha changes";
    EXPECT_NEAR(textAtTop, 0.8f, 0.0041f) << "the text reaches its own alpha, to a step, in the same steps";
    // 5 ms a step: the fades last about their nominal second on screen.
    EXPECT_NEAR(fadedInAt - shownAt, 1.005, 0.002);
    EXPECT_NEAR(fadeOutBeganAt - fadedInAt, 0.5, 0.002);
    EXPECT_NEAR(hiddenAt - fadeOutBeganAt, 1.005, 0.003);
    const std::vector<std::pair<const char*, float>> logged = {{"_appearEffectAlphaIncrementPeriod: ", 0.005f},
                                                               {"_disappearEffectAlphaDecrementPeriod: ", 0.005f},
                                                               {"_textAppearEffectAlphaIncrementValue: ", 0.004f},
                                                               {"_textDisappearEffectAlphaDecrementValue: ", 0.004f}};
    for (const auto& [label, value] : logged) {
        EXPECT_EQ(CountStartingWith(capture, label), 1) << label;
        EXPECT_TRUE(capture.Contains(label + std::to_string(value))) << label;
    }
}

TEST_F(ObjectShowHideAnimationTest, AHalfTransparentImageTakesHalfAsLongPeriodsAsManySteps) {
    // A / value steps spread over the duration: 100 steps of 10 ms for alpha 0.5.
    ObjectShowHideAnimation* animation = Make(0.5f);
    headless.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(animation->GetAppearEffectAlphaIncrementPeriod(), 0.01f);
    EXPECT_FLOAT_EQ(animation->GetDisappearEffectAlphaDecrementPeriod(), 0.01f);
    RunOnce(5000);
    EXPECT_NEAR(stepsUp, 100, 1);
    EXPECT_NEAR(fadedInAt - shownAt, 1.0, 0.015);
}

TEST_F(ObjectShowHideAnimationTest, AtSixtyFramesASecondTheFadeStillTakesAboutItsNominalTime) {
    headless.clock().SetFrameDuration(1.0 / 60.0);
    Make(1.0f);
    headless.AdvanceFrames(1);
    RunOnce(600);
    EXPECT_GT(stepsUp, 0);
    EXPECT_NEAR(fadedInAt - shownAt, 1.0, 1.0 / 30.0);
    EXPECT_NEAR(hiddenAt - fadeOutBeganAt, 1.0, 1.0 / 30.0);
}

TEST_F(ObjectShowHideAnimationTest, AnImageOfAlphaZeroLeavesItIdleAndVisible) {
    engine::LogCapture capture;
    ObjectShowHideAnimation* animation = Make(0.0f);
    headless.AdvanceFrames(2000);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(text->color.a, 1) << "the text is left as it was";
    EXPECT_FALSE(animation->IsInvoking());
    EXPECT_EQ(CountStartingWith(capture, "_appearEffectAlphaIncrementPeriod: "), 0);
}

TEST_F(ObjectShowHideAnimationTest, WithoutAutoStartItWaitsHiddenForTheCall) {
    ObjectShowHideAnimation* animation = Make(1.0f);
    animation->_autoStart = false;
    headless.AdvanceFrames(2000);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    animation->ApplyAppearEffect();
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    RunOnce(5000);
    EXPECT_EQ(stepsUp, 201);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

} // namespace
