/*
 * Runs two slideshow components over a scripted video: TextSlideAnimatedPanel fades its caption in
 * and out, TextSlideAnimatedPanelv2 shows and hides the panel. Make builds the same scene for
 * either, and the tests advance frames of 10 ms while watching text, alpha or active state. Once
 * the last slide is gone both wait ten seconds and stop the video, which the player records as a
 * count and a time. SlideText, which turns a typed backslash and n into a line break, is tested on
 * its own first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/SlideText.h"
#include "effects/TextSlideAnimatedPanel.h"
#include "effects/TextSlideAnimatedPanelv2.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/video/ScriptedVideoPlayer.h"

using zelvoria::TextSlideAnimatedPanel;
using zelvoria::TextSlideAnimatedPanelv2;

namespace {

int LinesOf(const engine::Text& text) {
    int lines = 0;
    for (const engine::CharacterBox& box : text.GetCharacterBoxes()) {
        // Box lines count from 0, so the highest one plus 1 is the number of lines; a text without
        // boxes gives 0.
        lines = std::max(lines, box.line + 1);
    }
    return lines;
}

TEST(SlideText, BackslashAndNBecomeALineBreakAndNothingElseChanges) {
    // The raw string holds a backslash and an n as two characters, while the expected string holds
    // a real line break.
    EXPECT_EQ(zelvoria::SlideText(R"(Tap the\nodd one)"), "Tap the\nodd one");
    EXPECT_EQ(zelvoria::SlideText(R"(a\n\nb)"), "a\n\nb");
    // A backslash before another letter or at the very end stays as it is.
    EXPECT_EQ(zelvoria::SlideText(R"(back\slash\)"), R"(back\slash\)");
    EXPECT_EQ(zelvoria::SlideText("no break"), "no break");
}

// A slideshow over a clip: the component and a scripted video player on one object, a caption
// panel with an image and a text under it. Frames of 10 ms.
class SlideshowTest : public ::testing::Test {
protected:
    // Works for both components because they share the fields _panel, _text and _texts. A second
    // call in the same test points video, panel, image and text at the new slideshow and leaves
    // the earlier one in the scene.
    template <class Panel>
    Panel* Make(std::vector<std::string> texts) {
        auto* object = engine::GameObject::Create("Slideshow");
        object->SetActive(false);
        object->transform()->sizeDelta = {400, 300};
        video = object->AddComponent<platform::ScriptedVideoPlayer>();
        panel = engine::GameObject::Create("Caption", object);
        panel->transform()->sizeDelta = {400, 300};
        image = panel->AddComponent<engine::Image>();
        // The image's alpha differs from the text's 1, so a test can tell whether each fades
        // towards its own value.
        image->color = {0, 0, 0, 0.6f};
        auto* textObject = engine::GameObject::Create("Text", panel);
        textObject->transform()->sizeDelta = {400, 300};
        text = textObject->AddComponent<engine::Text>();
        text->color = {1, 1, 1, 1};
        auto* slides = object->AddComponent<Panel>();
        slides->_panel = panel;
        slides->_text = text;
        slides->_texts = std::move(texts);
        object->SetActive(true);
        return slides;
    }

    platform::HeadlessEngine headless{540, 960, 0.01};
    platform::ScriptedVideoPlayer* video = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(SlideshowTest, EachSlideFadesInWithThePanelImageStaysAndFadesOut) {
    Make<TextSlideAnimatedPanel>({"one", "two"});
    headless.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0) << "transparent until the first slide";
    EXPECT_FLOAT_EQ(text->color.a, 0);
    // The fade-in begins 0.5 s in and lasts a second, so at 1.0 s the text is at 0.5 and the image
    // at 0.5 * 0.6 = 0.3.
    headless.AdvanceSeconds(0.5 + 0.5); // half way into the fade-in
    EXPECT_EQ(text->text, "one");
    EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.a, 0.3f, 0.02f) << "the image moves towards its own alpha in the same steps";
    headless.AdvanceSeconds(0.75); // fully in, staying
    EXPECT_NEAR(text->color.a, 1.0f, 0.01f);
    EXPECT_NEAR(image->color.a, 0.6f, 0.01f);
    headless.AdvanceSeconds(1.35); // faded out, waiting before the next one
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(text->text, "one");
    // About 3.6 s in, the second slide has taken over the text.
    headless.AdvanceSeconds(0.5);
    EXPECT_EQ(text->text, "two");
}

TEST_F(SlideshowTest, ASlideWithBackslashNShowsTwoLines) {
    for (const bool fading : {true, false}) {
        SCOPED_TRACE(fading ? "fading" : "shown and hidden");
        if (fading) {
            Make<TextSlideAnimatedPanel>({R"(Tap the\nodd one)"});
        } else {
            Make<TextSlideAnimatedPanelv2>({R"(Tap the\nodd one)"});
        }
        headless.AdvanceSeconds(1.0);
        EXPECT_EQ(text->text, "Tap the\nodd one");
        EXPECT_EQ(LinesOf(*text), 2);
    }
}

TEST_F(SlideshowTest, TheVideoStopsTenSecondsAfterTheLastTextHasFadedOut) {
    Make<TextSlideAnimatedPanel>({"one", "two"});
    double fadedOutAt = -1;
    float before = 0;
    // 2000 frames are 20 s, a limit that ends the loop if the video is never stopped.
    for (int frame = 0; frame < 2000 && video->StopCount() == 0; ++frame) {
        headless.AdvanceFrames(1);
        // Catches the frame in which the last slide's alpha drops to 0. The test on `before`
        // leaves out later frames, where it is 0 already and would move the time on.
        if (text->text == "two" && before > 0 && text->color.a == 0) {
            fadedOutAt = engine::Time::timeAsDouble();
        }
        before = text->color.a;
    }
    ASSERT_GT(fadedOutAt, 0) << "the last slide faded out";
    ASSERT_EQ(video->StopCount(), 1);
    // One frame of 10 ms, plus a little for rounding, is the allowed error.
    EXPECT_NEAR(video->LastStopTime() - fadedOutAt, 10.0, 0.011);
}

TEST_F(SlideshowTest, TheVariantShowsAndHidesThePanelAndStopsTheVideoTenSecondsAfterTheLastHide) {
    Make<TextSlideAnimatedPanelv2>({"one", "two"});
    // Make leaves the panel active. Hidden first, it lets the loop see the first slide as a change
    // from hidden to shown and record "one".
    panel->SetActive(false);
    headless.AdvanceFrames(1);
    std::vector<std::string> shown;
    double lastHiddenAt = -1;
    bool wasShown = panel->activeSelf();
    for (int frame = 0; frame < 2000 && video->StopCount() == 0; ++frame) {
        headless.AdvanceFrames(1);
        if (panel->activeSelf() && !wasShown) {
            shown.push_back(text->text);
        }
        if (!panel->activeSelf() && wasShown) {
            lastHiddenAt = engine::Time::timeAsDouble();
        }
        // Updated last, since both comparisons above need the state of the previous frame.
        wasShown = panel->activeSelf();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two"}));
    ASSERT_EQ(video->StopCount(), 1);
    EXPECT_NEAR(video->LastStopTime() - lastHiddenAt, 10.0, 0.011);
}

TEST_F(SlideshowTest, TheSlideIndexIsNeverResetSoALaterAppearDoesNothing) {
    for (const bool fading : {true, false}) {
        SCOPED_TRACE(fading ? "fading" : "shown and hidden");
        engine::Component* slides = nullptr;
        // Both lambdas read `slides` by reference, so they may be called only after it is assigned
        // below. The casts are valid because `fading` also picks the type that Make creates.
        auto appear = [&] {
            if (fading) {
                static_cast<TextSlideAnimatedPanel*>(slides)->ApplyAppearEffect();
            } else {
                static_cast<TextSlideAnimatedPanelv2*>(slides)->ApplyAppearEffect();
            }
        };
        auto index = [&] {
            return fading ? static_cast<TextSlideAnimatedPanel*>(slides)->GetTextIndex()
                          : static_cast<TextSlideAnimatedPanelv2*>(slides)->GetTextIndex();
        };
        if (fading) {
            slides = Make<TextSlideAnimatedPanel>({"one", "two"});
        } else {
            slides = Make<TextSlideAnimatedPanelv2>({"one", "two"});
        }
        // Long enough for both slides and the ten seconds before the stop.
        headless.AdvanceSeconds(20);
        // One past the last slide: the index equals the number of texts, which is why the later
        // call finds nothing to show.
        EXPECT_EQ(index(), 2);
        EXPECT_EQ(video->StopCount(), 1);
        appear();
        headless.AdvanceSeconds(5);
        EXPECT_EQ(index(), 2);
        EXPECT_EQ(text->text, "two") << "no slide shown again";
        EXPECT_FALSE(slides->IsInvoking());
    }
}

TEST_F(SlideshowTest, WithoutTextsOrAVideoPlayerTheStepsDoNothing) {
    TextSlideAnimatedPanel* slides = Make<TextSlideAnimatedPanel>({});
    // Removed before the first frame, so the component runs without a player from the start.
    // `video` must not be used after this.
    engine::DestroyImmediate(video);
    headless.AdvanceSeconds(3);
    EXPECT_EQ(slides->GetTextIndex(), 0);
    EXPECT_TRUE(text->text.empty());
    EXPECT_FALSE(slides->IsInvoking());
}

} // namespace
