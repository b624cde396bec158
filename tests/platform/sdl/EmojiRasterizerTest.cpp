/*
 * Draws emoji into RGBA sprites, at the font's own size and scaled into a square, and checks their
 * size, transparency and colour. The pixel helpers count solid and coloured pixels, so the tests
 * can tell that a colour picture was drawn without comparing it to a stored image. Text that
 * cannot be drawn gives a null sprite, while a missing font makes the constructor throw.
 */
#include "platform/sdl/EmojiRasterizer.h"

#include <gtest/gtest.h>
#include <stdexcept>

using platform::EmojiRasterizer;

namespace {

const char* const kGem = "\xF0\x9F\x92\x8E";                                             // U+1F48E
const char* const kHeartOnFire = "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5"; // joined sequence

// Rows follow each other without padding, four bytes a pixel: in a sprite 136 wide, (1, 2) starts
// at byte (2 * 136 + 1) * 4 = 1092. There is no range check, so x and y must lie inside the
// sprite.
std::array<int, 4> At(const engine::Sprite& sprite, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) + static_cast<std::size_t>(x)) * 4;
    return {sprite.rgba[i], sprite.rgba[i + 1], sprite.rgba[i + 2], sprite.rgba[i + 3]};
}

struct Coverage {
    int opaque = 0;
    int coloured = 0; // opaque pixels that are clearly not grey: the emoji is in colour
};

Coverage Measure(const engine::Sprite& sprite) {
    Coverage c;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            const auto p = At(sprite, x, y);
            // Soft, partly transparent edge pixels are left out, as blending makes their colour
            // unreliable.
            if (p[3] > 200) {
                ++c.opaque;
                // The spread between the strongest and weakest channel is 0 for any grey; (200,
                // 100, 50) has 150 and counts as coloured.
                if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60) {
                    ++c.coloured;
                }
            }
        }
    }
    return c;
}

TEST(EmojiRasterizer, NativeSizeIsTheFontsOnlyStrike) {
    const EmojiRasterizer emoji;
    const engine::SpritePtr gem = emoji.RenderNative(kGem);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->width, 136);
    EXPECT_EQ(gem->height, 128);
    EXPECT_EQ(gem->rgba.size(), 136u * 128u * 4u);
    EXPECT_GT(Measure(*gem).coloured, 1000);
}

TEST(EmojiRasterizer, ScaledEmojiFitsCentredInASquare) {
    const EmojiRasterizer emoji;
    for (int size : {16, 48, 200}) {
        const engine::SpritePtr gem = emoji.Render(kGem, size);
        ASSERT_NE(gem, nullptr) << size;
        EXPECT_EQ(gem->width, size);
        EXPECT_EQ(gem->height, size);
        EXPECT_EQ(At(*gem, 0, 0)[3], 0) << "corners stay transparent at " << size;
        EXPECT_EQ(At(*gem, size - 1, size - 1)[3], 0);
        const Coverage c = Measure(*gem);
        // The bound grows with the area: 25 coloured pixels at size 16, 4,000 at size 200.
        EXPECT_GT(c.coloured, size * size / 10) << size;
        EXPECT_NE(gem->id, 0u);
    }
}

TEST(EmojiRasterizer, JoinedSequencesRenderAsOnePicture) {
    const EmojiRasterizer emoji;
    const engine::SpritePtr heart = emoji.RenderNative(kHeartOnFire);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->width, 136) << "one glyph wide, not three";
}

TEST(EmojiRasterizer, TextTheFontLacksGivesNothing) {
    const EmojiRasterizer emoji;
    // Nothing to draw is an ordinary result, not an exception: empty text, a letter without an
    // emoji picture, the first two of the gem's four bytes, and a size of zero.
    EXPECT_EQ(emoji.Render("", 32), nullptr);
    EXPECT_EQ(emoji.Render("A", 32), nullptr);
    EXPECT_EQ(emoji.Render("\xF0\x9F", 32), nullptr) << "a cut UTF-8 sequence";
    EXPECT_EQ(emoji.Render(kGem, 0), nullptr);
}

TEST(EmojiRasterizer, MissingFontIsAClearError) {
    try {
        const EmojiRasterizer emoji("/nonexistent/NotoColorEmoji.ttf");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The message must name the package that supplies the font, not just the path that was
        // tried.
        EXPECT_NE(std::string(e.what()).find("fonts-noto-color-emoji"), std::string::npos) << e.what();
    }
}

} // namespace
