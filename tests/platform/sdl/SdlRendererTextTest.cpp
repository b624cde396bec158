/*
 * Checks how labels are laid out by drawing them and comparing the box of pixels they leave with
 * the box they were given and with what MeasureText reports. LabelBox gives the bounds of the
 * drawn glyphs, or nothing if no pixel was drawn, so the tests assert that it has a value before
 * using it. Glyphs do not fill their measured line, which is why the comparisons carry tolerances
 * of a few pixels or a part of the line height. Open has to come first in each test, because
 * measuring needs the renderer as much as drawing does.
 */
#include "engine/Log.h"
#include "platform/sdl/RendererFixture.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;
using engine::TextAlignH;
using engine::TextAlignV;
using platform::SdlRendererOptions;
using testing_support::Box;
using testing_support::DrawnBox;
using testing_support::kBlack;
using testing_support::kBlackRgb;
using testing_support::kRed;
using testing_support::kWhite;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgb;

namespace {

using SdlRendererTextTest = testing_support::RendererFixture;

struct AlignmentCase {
    TextAlignH h;
    TextAlignV v;
};

// GoogleTest finds this overload through the namespace of AlignmentCase and uses it wherever it
// prints a case, including the test names built at the end of the suite's instantiation.
void PrintTo(const AlignmentCase& c, std::ostream* out) {
    // Both tables are indexed by enumerator value, so their order must follow the enums, and a
    // further enumerator would need an entry here.
    constexpr const char* horizontal[] = {"Left", "Center", "Right"};
    constexpr const char* vertical[] = {"Top", "Middle", "Bottom"};
    *out << horizontal[static_cast<int>(c.h)] << vertical[static_cast<int>(c.v)];
}

// Adds a parameter to the shared fixture, so that TEST_P bodies can use Open and LabelBox along
// with GetParam.
class SdlRendererAlignment : public testing_support::RendererFixture,
                             public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(SdlRendererAlignment, LabelSitsWhereItsAlignmentPutsIt) {
    Open(300, 200);
    const AlignmentCase& c = GetParam();
    // The label's box is the whole window, so the edges to compare with are 0 and 299 across, 0
    // and 199 down, and the centre is (150, 100).
    DrawText label = Label("Hum", 0, 0, 300, 200, 32);
    label.alignH = c.h;
    label.alignV = c.v;
    const auto box = LabelBox(label);
    ASSERT_TRUE(box.has_value());
    const auto [textWidth, textHeight] = _renderer->MeasureText("Hum", 32, false);
    // Glyph ink sits inside the measured line: allow for side bearings and the space above capitals.
    const float slackX = 4;
    const float slackY = textHeight / 2;
    if (c.h == TextAlignH::Left) {
        EXPECT_LE(box->left, slackX);
    } else if (c.h == TextAlignH::Right) {
        // 299 is the last column, so with a slack of 4 the ink must reach at least column 295.
        EXPECT_GE(static_cast<float>(box->right), 299 - slackX);
    } else {
        EXPECT_NEAR(box->CenterX(), 150, slackX);
    }
    if (c.v == TextAlignV::Top) {
        EXPECT_LE(static_cast<float>(box->top), slackY);
    } else if (c.v == TextAlignV::Bottom) {
        EXPECT_GE(static_cast<float>(box->bottom), 199 - slackY);
    } else {
        EXPECT_NEAR(box->CenterY(), 100, slackY / 2);
    }
    EXPECT_NEAR(static_cast<float>(box->Width()), textWidth, 6);
}

// Six of the nine combinations, chosen so that each horizontal and each vertical setting occurs at
// least once.
INSTANTIATE_TEST_SUITE_P(EveryCorner, SdlRendererAlignment,
                         ::testing::Values(AlignmentCase{TextAlignH::Left, TextAlignV::Top},
                                           AlignmentCase{TextAlignH::Center, TextAlignV::Middle},
                                           AlignmentCase{TextAlignH::Right, TextAlignV::Bottom},
                                           AlignmentCase{TextAlignH::Left, TextAlignV::Bottom},
                                           AlignmentCase{TextAlignH::Right, TextAlignV::Top},
                                           AlignmentCase{TextAlignH::Center, TextAlignV::Top}),
                         [](const ::testing::TestParamInfo<AlignmentCase>& row) {
                             // Test names may hold only letters, digits and underscores, so
                             // PrintTo joins the two words without a separator, as in "LeftTop".
                             return ::testing::PrintToString(row.param);
                         });

TEST_F(SdlRendererTextTest, LongLabelWrapsAtTheBoxWidthAndOnlyWhenAsked) {
    Open(400, 400);
    const std::string text = "the odd one out is hiding somewhere here";
    DrawText wrapped = Label(text, 100, 0, 200, 400, 24);
    wrapped.alignV = TextAlignV::Top;
    const auto wrappedBox = LabelBox(wrapped);
    ASSERT_TRUE(wrappedBox.has_value());
    const float lineHeight = _renderer->MeasureText("Ag", 24, false).second;
    EXPECT_GE(wrappedBox->left, 100);
    EXPECT_LE(wrappedBox->right, 300);
    // The ink of two lines is shorter than two full line heights, so anything taller must have a
    // third line.
    EXPECT_GT(static_cast<float>(wrappedBox->Height()), 2 * lineHeight) << "at least three lines";

    DrawText single = wrapped;
    // Only the wrap flag differs from the label above, so the change in shape comes from it alone.
    single.wrap = false;
    const auto singleBox = LabelBox(single);
    ASSERT_TRUE(singleBox.has_value());
    EXPECT_LT(static_cast<float>(singleBox->Height()), lineHeight);
    EXPECT_GT(singleBox->Width(), 200) << "one line, wider than its box";
}

TEST_F(SdlRendererTextTest, LineBreakStartsANewLine) {
    Open(300, 300);
    DrawText one = Label("Level", 0, 0, 300, 300, 30);
    DrawText two = Label("Level\nLevel", 0, 0, 300, 300, 30);
    const auto oneBox = LabelBox(one);
    const auto twoBox = LabelBox(two);
    ASSERT_TRUE(oneBox && twoBox);
    const float lineHeight = _renderer->MeasureText("Level", 30, false).second;
    // Both labels have the same blank space above and below their ink, so it cancels out in the
    // difference and one line height remains.
    EXPECT_NEAR(static_cast<float>(twoBox->Height() - oneBox->Height()), lineHeight, 4);
    // Both lines hold the same word, so a second line must not make the label wider.
    EXPECT_NEAR(twoBox->Width(), oneBox->Width(), 1);
}

TEST_F(SdlRendererTextTest, ScaleAndRotationTurnTheLabelAboutItsBoxCentre) {
    Open(400, 400);
    // The box spans 100..300 by 150..250, so its centre, the pivot for scale and rotation, is
    // (200, 200).
    const DrawText plain = Label("Score", 100, 150, 200, 100, 30);
    const auto plainBox = LabelBox(plain);
    DrawText doubled = plain;
    doubled.scale = 2;
    const auto doubledBox = LabelBox(doubled);
    DrawText turned = plain;
    turned.rotationDegrees = 90;
    const auto turnedBox = LabelBox(turned);
    ASSERT_TRUE(plainBox && doubledBox && turnedBox);

    EXPECT_NEAR(static_cast<float>(doubledBox->Width()), 2.0f * static_cast<float>(plainBox->Width()), 6);
    EXPECT_NEAR(doubledBox->CenterX(), plainBox->CenterX(), 4);
    EXPECT_GT(turnedBox->Height(), turnedBox->Width()) << "standing upright";
    // Ink does not sit exactly midway in its line's height. After a quarter turn that offset
    // points sideways, so x gets more room than y.
    EXPECT_NEAR(turnedBox->CenterX(), 200, 12);
    EXPECT_NEAR(turnedBox->CenterY(), 200, 6);
}

TEST_F(SdlRendererTextTest, LabelColourAndAlphaApply) {
    Open(200, 100);
    DrawText label = Label("MMMM", 0, 0, 200, 100, 48);
    label.bold = true;
    label.color = Color{0, 0, 1, 1};
    const engine::CapturedImage blue = RenderAndCapture(Listing(kBlack, {label}));
    const auto box = DrawnBox(blue, kBlackRgb);
    ASSERT_TRUE(box.has_value());
    int bluest = 0;
    // Right and bottom count as part of the box, hence <=. Soft glyph edges mix blue with black
    // only, so red and green must be 0 in every pixel.
    for (int y = box->top; y <= box->bottom; ++y) {
        for (int x = box->left; x <= box->right; ++x) {
            const Rgb p = PixelAt(blue, x, y);
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[1], 0);
            bluest = std::max(bluest, p[2]);
        }
    }
    // Heavy strokes at size 48 are wide enough to have fully covered pixels, so full blue must
    // turn up somewhere.
    EXPECT_GE(bluest, 250);

    label.color = Color{0, 0, 1, 0};
    EXPECT_FALSE(DrawnBox(RenderAndCapture(Listing(kBlack, {label})), kBlackRgb, 2).has_value())
        << "a fully transparent label draws nothing";
}

TEST_F(SdlRendererTextTest, MeasureTextGrowsWithTextSizeAndWeight) {
    Open(64, 64);
    const auto [hi, hiHeight] = _renderer->MeasureText("Hi", 24, false);
    const auto [hello, helloHeight] = _renderer->MeasureText("Hello there", 24, false);
    const auto [big, bigHeight] = _renderer->MeasureText("Hello there", 48, false);
    const auto [bold, boldHeight] = _renderer->MeasureText("Hello there", 24, true);
    const auto [empty, emptyHeight] = _renderer->MeasureText("", 24, false);
    EXPECT_GT(hi, 0);
    EXPECT_GT(hello, hi);
    // Twice the size should give twice the width; a tenth of the smaller width is allowed for
    // rounding of the glyph advances.
    EXPECT_NEAR(big, 2 * hello, 0.1f * hello);
    EXPECT_GT(bigHeight, 1.8f * helloHeight);
    EXPECT_GT(bold, hello);
    EXPECT_EQ(empty, 0);
    EXPECT_GE(hiHeight, 24);
    // An empty text has no width but keeps the height of a line.
    EXPECT_EQ(emptyHeight, hiHeight);
    (void)boldHeight;
}

TEST_F(SdlRendererTextTest, MeasuredWidthMatchesTheDrawnLabel) {
    Open(400, 100);
    const DrawText label = Label("Diamonds 250", 0, 0, 400, 100, 28);
    const auto box = LabelBox(label);
    ASSERT_TRUE(box.has_value());
    // The measured width includes the small margins beside the outer glyphs, which leave no ink,
    // so the two agree only to within 5 pixels.
    EXPECT_NEAR(static_cast<float>(box->Width()), _renderer->MeasureText(label.text, 28, false).first, 5);
}

} // namespace
