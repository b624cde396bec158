#include <gtest/gtest.h>

#include "platform/headless/NullRenderer.h"

using platform::NullRenderer;

namespace {

TEST(NullRenderer, MeasuresFiftyFiveHundredthsOfTheFontSizePerCharacter) {
    const NullRenderer renderer;
    struct Case {
        std::string text;
        float fontSize;
        float width;
    };
    // Width is 0.55 * font size * characters, so "abcd" at 20 gives 44. The third text is five
    // bytes of UTF-8 but three characters, hence 16.5 and not 27.5. Empty text still has the
    // height of the font.
    for (const Case& c :
         {Case{"", 20, 0}, Case{"abcd", 20, 44}, Case{"\xC3\xA9t\xC3\xA9", 10, 16.5f}, Case{"x", 100, 55}}) {
        const auto [width, height] = renderer.MeasureText(c.text, c.fontSize, false);
        EXPECT_FLOAT_EQ(width, c.width) << c.text;
        EXPECT_FLOAT_EQ(height, c.fontSize);
    }
}

TEST(NullRenderer, KeepsTheLastListAndCapturesABlankFrameOfTheScreenSize) {
    NullRenderer renderer(4, 3);
    EXPECT_FALSE(renderer.CaptureFrame().has_value()) << "nothing drawn yet";
    engine::DrawList list;
    list.clearColor = {1, 0, 0, 1};
    list.commands.emplace_back(engine::DrawQuad{});
    renderer.Render(list);
    EXPECT_EQ(renderer.LastDrawList().commands.size(), 1u);
    EXPECT_EQ(renderer.FramesRendered(), 1u);
    const auto image = renderer.CaptureFrame();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    // Three bytes per pixel: 4 * 3 * 3 = 36. Byte 0 is the red of the first pixel, byte 35 the
    // blue of the last.
    ASSERT_EQ(image->rgb.size(), 36u);
    EXPECT_EQ(image->rgb[0], 255);
    EXPECT_EQ(image->rgb[1], 0);
    EXPECT_EQ(image->rgb[35], 0);

    renderer.SetScreenSize(8, 2);
    EXPECT_EQ(renderer.ScreenWidth(), 8);
    // The capture follows the new size without another Render: 8 * 2 * 3 = 48.
    EXPECT_EQ(renderer.CaptureFrame()->rgb.size(), 48u);
    renderer.SetKeepScreenAwake(true);
    EXPECT_TRUE(renderer.IsKeepingScreenAwake());
}

} // namespace
