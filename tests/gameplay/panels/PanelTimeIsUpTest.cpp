// The time-is-up panel: a pulsing label, then the one-life-gone animation, each part optional.

#include <gtest/gtest.h>

#include <string>

#include "effects/ImageAnimatedGif.h"
#include "effects/ImageScaleAnimation.h"
#include "engine/Engine.h"
#include "gameplay/panels/PanelTimeIsUp.h"
#include "platform/headless/HeadlessEngine.h"
#include "scene/ui/Ui.h"

namespace zelvoria {
namespace {

// Selects which optional parts SetUp gives the panel. The name becomes the last part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct PanelCase {
    const char* name;
    bool pulse;     // the label pulses for 0.6 s
    bool animation; // a 1.0 s one-life-gone animation follows
};

// Builds the panel from the parameter: the label is always there, while its pulse and the
// animation object are added on demand. Label, animation and panel all start hidden, so whatever a
// test sees was shown by the panel.
class PanelTimeIsUpTest : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        _engine.LoadScene([this] {
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* object = ui::Stretch(canvas, "PanelTimeIsUp");
            _panel = object->AddComponent<PanelTimeIsUp>();
            engine::Text* label =
                ui::LabelBox(object, "TextTimeIsUp", "Time is up!", 40, {}, {0.5f, 0.5f}, {0, 0}, {300, 80});
            if (GetParam().pulse) {
                auto* pulse = label->gameObject()->AddComponent<ImageScaleAnimation>();
                // The pulse must not run by itself; the panel starts it when its own sequence
                // begins.
                pulse->_autoStart = false;
                pulse->_scaleFactor = 1.2f;
                // 0.3 s up and 0.3 s back make the 0.6 s that the tests expect for the label.
                pulse->_scaleAnimationDuration = 0.3f;
                pulse->_scaleAnimationBackDuration = 0.3f;
            }
            label->gameObject()->SetActive(false);
            _panel->_textTimeIsUp = label;
            if (GetParam().animation) {
                engine::GameObject* heart = ui::Box(object, "OneLifeGoneAnimation", {0.5f, 0.5f}, {0, 0}, {100, 100});
                ui::Fill(heart, {1, 1, 1, 1});
                auto* gif = heart->AddComponent<ImageAnimatedGif>();
                // The custom duration fixes the length at 1.0 s, whatever frames the animation
                // has, and without looping that is one run.
                gif->_customAnimationDuration = true;
                gif->_animationDuration = 1.0f;
                gif->_loop = false;
                heart->SetActive(false);
                _panel->_oneLifeGoneAnimation = heart;
            }
            object->SetActive(false);
        });
        _engine.AdvanceFrames(1);
    }

    [[nodiscard]] bool LabelShown() const { return _panel->_textTimeIsUp->gameObject()->activeSelf(); }
    [[nodiscard]] bool AnimationShown() const {
        // The cases without an animation leave this reference unset, so it is tested before it is
        // followed.
        return _panel->_oneLifeGoneAnimation != nullptr && _panel->_oneLifeGoneAnimation->activeSelf();
    }

    platform::HeadlessEngine _engine;
    PanelTimeIsUp* _panel = nullptr;
};

TEST_P(PanelTimeIsUpTest, ShowsTheLabelThenTheAnimation) {
    const PanelCase& c = GetParam();
    // A missing part counts as zero seconds, so the total is 1.6 s with both parts, 0.6 s or 1.0 s
    // with one and 0 s with neither.
    const float a = c.pulse ? 0.6f : 0.0f;
    const float b = c.animation ? 1.0f : 0.0f;
    EXPECT_NEAR(_panel->GetTimeIsUpTextAnimationDuration(), a, 1e-5f);
    EXPECT_NEAR(_panel->GetOneLifeGoneAnimationDuration(), b, 1e-5f);
    EXPECT_NEAR(_panel->GetAnimationDuration(), a + b, 1e-5f);
    EXPECT_EQ(_panel->IsOneLifeGoneAnimationIncluded(), c.animation);

    _panel->gameObject()->SetActive(true);
    _panel->StartTimeIsUpAnimation();
    // The label comes first even when it has no pulse; in that case its phase has no length and
    // the animation follows at once.
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(AnimationShown());
    // Just past the label's phase and well inside the 1.0 s of the animation, so the change from
    // one to the other is seen while the animation is showing.
    _engine.AdvanceSeconds(a + 0.05);
    // With an animation it replaces the label; without one the label stays.
    EXPECT_EQ(LabelShown(), !c.animation);
    EXPECT_EQ(AnimationShown(), c.animation);

    // Hiding in the middle of the sequence has to clear both parts as well as the panel object.
    _panel->HideTimeIsUpPanel();
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(AnimationShown());
    EXPECT_FALSE(_panel->gameObject()->activeSelf());
}

TEST_P(PanelTimeIsUpTest, StartingAgainReplaysFromTheStart) {
    _panel->gameObject()->SetActive(true);
    _panel->StartTimeIsUpAnimation();
    // Longer than the longest sequence of 1.6 s, so the first run is over before the panel is
    // hidden.
    _engine.AdvanceSeconds(2.0);
    _panel->HideTimeIsUpPanel();
    _panel->gameObject()->SetActive(true);
    _panel->StartTimeIsUpAnimation();
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(AnimationShown());
    if (GetParam().animation) {
        const auto* gif = _panel->_oneLifeGoneAnimation->GetComponent<ImageAnimatedGif>();
        // The second run needs the full label phase again before its animation appears.
        _engine.AdvanceSeconds(_panel->GetTimeIsUpTextAnimationDuration() + 0.05);
        EXPECT_TRUE(gif->IsAnimationStarted());
        // A loop counter of zero shows that the animation began anew and did not keep the count of
        // the finished first run.
        EXPECT_EQ(gif->GetCurrentAnimationLoopCounter(), 0);
    }
}

// All four combinations of the two parts.
INSTANTIATE_TEST_SUITE_P(Parts, PanelTimeIsUpTest,
                         ::testing::Values(PanelCase{"PulseAndAnimation", true, true},
                                           PanelCase{"AnimationOnly", false, true}, PanelCase{"PulseOnly", true, false},
                                           PanelCase{"NeitherPart", false, false}),
                         [](const ::testing::TestParamInfo<PanelCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(PanelTimeIsUp, HidingAPanelWithoutPartsOnlyHidesThePanel) {
    platform::HeadlessEngine engine;
    PanelTimeIsUp* panel = nullptr;
    engine.LoadScene([&] { panel = engine::GameObject::Create("PanelTimeIsUp")->AddComponent<PanelTimeIsUp>(); });
    engine.AdvanceFrames(1);
    // Neither the label nor the animation is set here, so the duration is zero and starting and
    // hiding must both cope with null references.
    EXPECT_FLOAT_EQ(panel->GetAnimationDuration(), 0.0f);
    panel->StartTimeIsUpAnimation();
    engine.AdvanceFrames(2);
    panel->HideTimeIsUpPanel();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

} // namespace
} // namespace zelvoria
