/*
 * Renders short lists of quads, sprites and labels, reads the frame back and checks pixels whose
 * colour follows from the geometry. A test first calls Open, which gives the fixture its window
 * and renderer. It then builds commands with Quad, which takes a centre and a size, and Label,
 * which takes a left, a top and a size, and joins them to a background colour with Listing.
 * RenderAndCapture draws that list and returns the RGB bytes that PixelAt and DrawnBox look at.
 * Further tests watch the renderer's state between frames instead: texture counts, the captured
 * frame after a resize, the screen saver and what reaches the window.
 */
#include "engine/Log.h"
#include "platform/sdl/RendererFixture.h"

#include <SDL.h>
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

using SdlRendererTest = testing_support::RendererFixture;

TEST_F(SdlRendererTest, RedQuadAndWhiteLabelShowWhereTheyWereDrawn) {
    Open(200, 300);
    const DrawList list = Listing(kBlack, {Quad(50, 50, 40, 40, kRed), Label("Hello", 20, 150, 160, 60)});
    const engine::CapturedImage frame = RenderAndCapture(list);

    // These stop the test on a mismatch, because the pixel reads and the blanking loop below index
    // the buffer as 200 pixels wide with 3 bytes each.
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 300);
    ASSERT_EQ(frame.rgb.size(), 200u * 300u * 3u);
    // The quad is 40 wide around 50, so it covers 30..70 both ways: 32 is just inside its corner
    // and 75 is past its right edge.
    EXPECT_TRUE(Near(PixelAt(frame, 50, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(frame, 32, 32), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(frame, 75, 50), kBlackRgb)) << "outside the quad";
    EXPECT_TRUE(Near(PixelAt(frame, 150, 20), kBlackRgb));

    // The label's pixels stay inside its box, and there are some.
    engine::CapturedImage labelOnly = frame;
    // Blacks out rows 0..99, which hold the whole quad (30..70) and none of the label (150..210),
    // so that the box found next belongs to the label alone.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Rows follow one another without padding: pixel (50, 2) starts at byte (2 * 200 + 50)
            // * 3 = 1350.
            const std::size_t i = (static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)) * 3;
            labelOnly.rgb[i] = labelOnly.rgb[i + 1] = labelOnly.rgb[i + 2] = 0;
        }
    }
    const auto box = DrawnBox(labelOnly, kBlackRgb);
    ASSERT_TRUE(box.has_value()) << "the label drew nothing";
    EXPECT_GE(box->left, 20);
    EXPECT_LE(box->right, 180);
    EXPECT_GE(box->top, 150);
    EXPECT_LE(box->bottom, 210);
    EXPECT_GT(box->Width(), 40) << "five letters at 24 px";
}

TEST_F(SdlRendererTest, NoFrameBeforeTheFirstRender) {
    Open(64, 64);
    EXPECT_FALSE(_renderer->CaptureFrame().has_value());
}

TEST_F(SdlRendererTest, ScreenSizeAndCapturedFrameFollowAResize) {
    Open(120, 200);
    EXPECT_EQ(_renderer->ScreenWidth(), 120);
    EXPECT_EQ(_renderer->ScreenHeight(), 200);
    _renderer->Render(Listing(kRed, {}));

    // The window changes size with no render after it, so the screen size must follow at once
    // while the captured frame keeps its old width of 120.
    _window->SetSize(300, 160);
    EXPECT_EQ(_renderer->ScreenWidth(), 300);
    EXPECT_EQ(_renderer->ScreenHeight(), 160);
    ASSERT_EQ(_renderer->CaptureFrame()->width, 120) << "the last frame drawn was the small one";

    const engine::CapturedImage frame = RenderAndCapture(Listing(kWhite, {}));
    EXPECT_EQ(frame.width, 300);
    EXPECT_EQ(frame.height, 160);
    // The last pixel of the new size lies outside the old 120 x 200 frame, so white here means
    // that the drawing area grew too.
    EXPECT_TRUE(Near(PixelAt(frame, 299, 159), {255, 255, 255}));
}

TEST_F(SdlRendererTest, LaterCommandsDrawOverEarlierOnesAndAlphaBlends) {
    Open(100, 100);
    // Green fills the whole screen, red covers 45..55 over it, and the blue quad at 75..85 has
    // alpha 0. A reversed order would leave green at the centre.
    const engine::CapturedImage frame =
        RenderAndCapture(Listing(kWhite, {Quad(50, 50, 100, 100, Color{0, 1, 0, 1}), Quad(50, 50, 10, 10, kRed),
                                          Quad(80, 80, 10, 10, Color{0, 0, 1, 0})}));
    EXPECT_TRUE(Near(PixelAt(frame, 50, 50), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(frame, 25, 25), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(frame, 80, 80), {0, 255, 0})) << "a transparent quad leaves no mark";

    const engine::CapturedImage half = RenderAndCapture(Listing(kWhite, {Quad(50, 50, 60, 60, Color{1, 0, 0, 0.5f})}));
    // Half red over white keeps red at 255 and takes green and blue to 255 * 0.5 = 127.5, about
    // 128. The tolerance of 4 leaves room for rounding in the blend.
    EXPECT_TRUE(Near(PixelAt(half, 50, 50), {255, 128, 128}, 4));
    EXPECT_TRUE(Near(PixelAt(half, 5, 5), {255, 255, 255}));
}

TEST_F(SdlRendererTest, RotationTurnsAQuadAboutItsCentre) {
    Open(200, 200);
    // A bar 120 wide and 20 high, turned a quarter: it now stands upright through the centre.
    const engine::CapturedImage upright = RenderAndCapture(Listing(kBlack, {Quad(100, 100, 120, 20, kRed, 90)}));
    // Upright, the bar covers x 90..110 and y 40..160. Unturned it would cover x 40..160 and y
    // 90..110, so each of these two points gives the opposite answer if the rotation is ignored.
    EXPECT_TRUE(Near(PixelAt(upright, 100, 150), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(upright, 150, 100), kBlackRgb));

    // Turned 45° clockwise on screen, its right end goes down and to the right.
    const engine::CapturedImage turned = RenderAndCapture(Listing(kBlack, {Quad(100, 100, 120, 20, kRed, 45)}));
    // This point is 35 * 1.414, about 49.5 pixels, from the centre along the turned bar, inside
    // its half length of 60. The next point is its mirror image and would be red if the bar turned
    // the other way.
    EXPECT_TRUE(Near(PixelAt(turned, 135, 135), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(turned, 135, 65), kBlackRgb));
}

// Builds a sprite whose four quarters differ, so that a flipped, shifted or wrongly cropped
// picture shows up as a wrong colour. Each call takes a new id, so two calls give two distinct
// pictures to the texture cache.
engine::SpritePtr Quadrants() {
    // 4 × 4 pixels: red, green / blue, white quarters of 2 × 2.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "quadrants";
    sprite->width = 4;
    sprite->height = 4;
    sprite->id = engine::Sprite::NextId();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool right = x >= 2;
            const bool bottom = y >= 2;
            const Rgb c =
                !bottom ? (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0}) : (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255});
            // Rgb holds ints, so each channel is narrowed to a byte; the alpha byte pushed after
            // them completes the four bytes per pixel.
            for (int v : c) {
                sprite->rgba.push_back(static_cast<std::uint8_t>(v));
            }
            sprite->rgba.push_back(255);
        }
    }
    return sprite;
}

TEST_F(SdlRendererTest, SpriteIsStretchedToTheRectAndTinted) {
    Open(200, 200);
    // The white colour is the neutral tint: it leaves the sprite's own colours as they are.
    DrawQuad picture = Quad(100, 100, 160, 120, kWhite);
    picture.sprite = Quadrants();
    const engine::CapturedImage frame = RenderAndCapture(Listing(kBlack, {picture}));
    // The rect spans x 20..180, y 40..160.
    EXPECT_TRUE(Near(PixelAt(frame, 40, 60), {255, 0, 0}, 8));
    // One sprite pixel becomes 160 / 4 = 40 screen pixels across and 120 / 4 = 30 down, so the
    // quarters meet at (100, 100). The points probed lie well away from that seam, where
    // neighbouring colours could mix.
    EXPECT_TRUE(Near(PixelAt(frame, 160, 60), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(PixelAt(frame, 40, 140), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(PixelAt(frame, 160, 140), {255, 255, 255}, 8));
    EXPECT_TRUE(Near(PixelAt(frame, 10, 100), kBlackRgb));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 30), kBlackRgb));

    picture.color = Color{1, 1, 0, 1}; // yellow tint: white turns yellow, blue turns black
    const engine::CapturedImage tinted = RenderAndCapture(Listing(kBlack, {picture}));
    // The tint multiplies channel by channel: white times (1, 1, 0) gives (255, 255, 0), and blue
    // has only the channel that is multiplied by 0.
    EXPECT_TRUE(Near(PixelAt(tinted, 160, 140), {255, 255, 0}, 8));
    EXPECT_TRUE(Near(PixelAt(tinted, 40, 140), {0, 0, 0}, 8));
}

TEST_F(SdlRendererTest, APartOfAPictureIsStretchedOverTheQuadAndPartsSideBySideMeet) {
    Open(200, 200);
    DrawQuad green = Quad(100, 100, 160, 120, kWhite);
    green.sprite = Quadrants();
    // Left 2, top 0, 2 x 2 pixels: the green quarter, which touches red on its left and white
    // below.
    green.source = engine::PixelRect{2, 0, 2, 2};
    const engine::CapturedImage part = RenderAndCapture(Listing(kBlack, {green}));
    // The rect spans x 20..180, y 40..160, all of it the green quarter, to its edges.
    for (const auto& [x, y] : {std::pair{21, 41}, {100, 100}, {178, 158}, {21, 158}, {178, 41}}) {
        // The corners probed are one or two pixels inside the rect. If scaling sampled beyond the
        // source part, red or white would bleed in there first.
        EXPECT_TRUE(Near(PixelAt(part, x, y), {0, 255, 0}, 8)) << x << ", " << y;
    }
    EXPECT_TRUE(Near(PixelAt(part, 10, 100), kBlackRgb));

    // Two halves of a see-through picture split at a fraction of a pixel: no pixel between them is left
    // out or drawn twice.
    auto veil = std::make_shared<engine::Sprite>();
    veil->name = "veil";
    veil->width = 4;
    veil->height = 4;
    veil->rgba.assign(4 * 4 * 4, 255);
    // Every fourth byte, from index 3, is alpha. The colour stays white, so over black one layer
    // shows 255 * 128 / 255 = 128.
    for (std::size_t i = 3; i < veil->rgba.size(); i += 4) {
        veil->rgba[i] = 128;
    }
    veil->id = engine::Sprite::NextId();
    // Centre and width are worked out from the edges, so that both halves name the same seam at
    // 50.3: the left one is 39.7 wide around 30.45, the right one 40.5 wide around 70.55.
    DrawQuad left = Quad((10.6f + 50.3f) / 2, 100, 50.3f - 10.6f, 40, kWhite);
    left.sprite = veil;
    left.source = engine::PixelRect{0, 0, 2, 4};
    DrawQuad right = Quad((50.3f + 90.8f) / 2, 100, 90.8f - 50.3f, 40, kWhite);
    right.sprite = veil;
    right.source = engine::PixelRect{2, 0, 2, 4};
    const engine::CapturedImage halves = RenderAndCapture(Listing(kBlack, {left, right}));
    const Rgb inside = PixelAt(halves, 30, 100);
    EXPECT_TRUE(Near(inside, {128, 128, 128}, 8));
    // The range stays clear of the outer edges at 10.6 and 90.8, which cut through pixels. A gap
    // at the seam would show 0 and a pixel drawn twice about 192, so equality with a pixel from
    // the middle of the left half catches both.
    for (int x = 12; x <= 89; ++x) {
        EXPECT_EQ(PixelAt(halves, x, 100), inside) << "at x " << x;
    }
}

TEST_F(SdlRendererTest, APictureThatKeepsItsIdAndMovesItsRevisionOnIsRedrawnInOneTexture) {
    Open(100, 100);
    // Makes a new 2 x 2 sprite object of one colour under an id and revision chosen by the caller,
    // so that the renderer can recognise the picture only by those two numbers, not by the object.
    auto solid = [](std::uint64_t id, std::uint64_t revision, Rgb rgb) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = sprite->height = 2;
        sprite->id = id;
        sprite->revision = revision;
        for (int i = 0; i < 4; ++i) {
            for (int v : rgb) {
                sprite->rgba.push_back(static_cast<std::uint8_t>(v));
            }
            sprite->rgba.push_back(255);
        }
        return sprite;
    };
    const std::uint64_t id = engine::Sprite::NextId();
    DrawQuad picture = Quad(50, 50, 80, 80, kWhite);
    picture.sprite = solid(id, 1, {255, 0, 0});
    EXPECT_TRUE(Near(PixelAt(RenderAndCapture(Listing(kBlack, {picture})), 50, 50), {255, 0, 0}));
    picture.sprite = solid(id, 2, {0, 0, 255});
    EXPECT_TRUE(Near(PixelAt(RenderAndCapture(Listing(kBlack, {picture})), 50, 50), {0, 0, 255}));
    picture.sprite = solid(id, 2, {0, 255, 0}); // the same revision: the texture is taken as it is
    EXPECT_TRUE(Near(PixelAt(RenderAndCapture(Listing(kBlack, {picture})), 50, 50), {0, 0, 255}));
    // Three sprite objects have been drawn under one id, and the change of revision must not have
    // left a second texture behind.
    EXPECT_EQ(_renderer->CachedSpriteTextureCount(), 1u);
}

TEST_F(SdlRendererTest, MalformedSpriteIsSkippedWithAWarning) {
    Open(64, 64);
    auto broken = std::make_shared<engine::Sprite>();
    broken->name = "broken";
    broken->width = 8;
    broken->height = 8;
    // An 8 x 8 sprite needs 8 * 8 * 4 = 256 bytes. With only 10, copying the full size would read
    // past the end of the buffer.
    broken->rgba.resize(10);
    broken->id = engine::Sprite::NextId();
    DrawQuad quad = Quad(32, 32, 40, 40, kWhite);
    quad.sprite = broken;
    // The capture has to exist before the render, since that is when the warning is logged.
    engine::LogCapture log;
    const engine::CapturedImage frame = RenderAndCapture(Listing(kBlack, {quad}));
    EXPECT_TRUE(Near(PixelAt(frame, 32, 32), kBlackRgb));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Sprite 'broken' cannot be drawn: 8x8 with 10 bytes of pixels"));
}

TEST_F(SdlRendererTest, TexturesAreReusedAndDroppedWhenUnused) {
    SdlRendererOptions options;
    // Short idle limits let a handful of frames show both sides of the rule: a texture in use
    // stays, and one not drawn for more than three frames goes.
    options.spriteIdleFrames = 3;
    options.textIdleFrames = 3;
    Open(100, 100, options);
    DrawQuad picture = Quad(50, 50, 20, 20, kWhite);
    picture.sprite = Quadrants();
    DrawText label = Label("7", 0, 0, 100, 100);
    for (int frame = 0; frame < 5; ++frame) {
        label.color = Color{1, 1, 1, 0.2f * static_cast<float>(frame + 1)}; // a fade reuses the texture
        _renderer->Render(Listing(kBlack, {picture, label}));
    }
    EXPECT_EQ(_renderer->CachedSpriteTextureCount(), 1u);
    EXPECT_EQ(_renderer->CachedTextTextureCount(), 1u);

    label.text = "8";
    _renderer->Render(Listing(kBlack, {label}));
    // The "7" has missed just one frame, so its texture is still held beside the new one for "8".
    EXPECT_EQ(_renderer->CachedTextTextureCount(), 2u);
    // With the render above, these four make five frames in a row without the sprite and the "7",
    // which is past the limit of 3.
    for (int frame = 0; frame < 4; ++frame) {
        _renderer->Render(Listing(kBlack, {label}));
    }
    EXPECT_EQ(_renderer->CachedSpriteTextureCount(), 0u);
    EXPECT_EQ(_renderer->CachedTextTextureCount(), 1u) << "only the label still drawn";
}

TEST_F(SdlRendererTest, TextCacheStaysWithinItsLimit) {
    SdlRendererOptions options;
    options.maxTextTextures = 4;
    Open(100, 100, options);
    // Twenty different texts each need a texture of their own, so from the fifth on, the limit of
    // 4 has to push one out. It is checked after every frame, not just at the end.
    for (int n = 0; n < 20; ++n) {
        _renderer->Render(Listing(kBlack, {Label(std::to_string(n), 0, 0, 100, 100)}));
        EXPECT_LE(_renderer->CachedTextTextureCount(), 4u);
    }
    // The newest label still draws after older ones were pushed out.
    EXPECT_TRUE(LabelBox(Label("19", 0, 0, 100, 100)).has_value());
}

TEST_F(SdlRendererTest, KeepScreenAwakeHoldsOffTheScreenSaver) {
    Open(64, 64);
    EXPECT_FALSE(_renderer->IsKeepingScreenAwake()) << "the desktop's own setting at start";
    _renderer->SetKeepScreenAwake(true);
    EXPECT_TRUE(_renderer->IsKeepingScreenAwake());
    // Asks SDL itself, so the test sees the real effect and not only the renderer's own flag.
    // SDL's answer is the inverse: awake means that the screen saver is disabled.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    _renderer->SetKeepScreenAwake(false);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST_F(SdlRendererTest, OffscreenDrawsInSoftware) {
    Open(64, 64);
    EXPECT_TRUE(_window->IsOffscreen());
    EXPECT_EQ(_renderer->RendererName(), "software");
}

// A board's worth of opaque cells over opaque panels, turned cells, see-through overlays, tinted
// pictures and a label: what a 7 x 7 level draws, in the kinds of commands it uses.
class SdlRendererBlendTest : public testing_support::RendererFixture {
protected:
    // Static, and free of any window or renderer, so that one list can be drawn by two renderers
    // in turn.
    static DrawList BusyBoard();
};

// Later commands lie over earlier ones, so the order runs from the panels through the cells and
// their pictures to the bar and its label.
DrawList SdlRendererBlendTest::BusyBoard() {
    std::vector<engine::DrawCommand> commands;
    commands.emplace_back(Quad(200, 220, 380, 380, Color{0.2f, 0.3f, 0.5f, 1}));
    commands.emplace_back(Quad(200, 220, 360, 360, Color{1, 1, 1, 0.35f}));
    const engine::SpritePtr picture = Quadrants();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            // The fractional start and step put cell edges between pixels, at a different fraction
            // from cell to cell, which is where two ways of filling could round differently.
            // Column 6 is centred at 45.5 + 6 * 51.3 = 353.3.
            const float cx = 45.5f + static_cast<float>(column) * 51.3f;
            const float cy = 65.25f + static_cast<float>(row) * 51.3f;
            const float shade = static_cast<float>(row * 7 + column) / 49.0f;
            // The shade runs from 0 to 48 / 49, so no two cells share a colour. Cells whose row
            // and column add up to 0, 5 or 10 are turned, ten of the 49.
            commands.emplace_back(
                Quad(cx, cy, 47.7f, 47.7f, Color{shade, 1 - shade, 0.5f, 1}, (row + column) % 5 == 0 ? 12.5f : 0));
            // A product divisible by 3 means that the row or column is 0, 3 or 6: those pictures
            // keep their own colours, and the rest are tinted and see-through.
            DrawQuad cell = Quad(cx, cy, 36.2f, 36.2f, (row * column) % 3 == 0 ? kWhite : Color{1, 0.8f, 0.6f, 0.7f});
            cell.sprite = picture;
            commands.emplace_back(cell);
        }
    }
    commands.emplace_back(Quad(200, 30, 400, 40, Color{0, 0, 0, 0.5f}));
    commands.emplace_back(Label("Level 12", 10, 10, 380, 40));
    return Listing(Color{0.1f, 0.1f, 0.1f, 1}, std::move(commands));
}

TEST_F(SdlRendererBlendTest, OpaqueFillsCopiedWithoutBlendingGiveTheBlendedPixels) {
    const DrawList board = BusyBoard();
    SdlRendererOptions blended;
    blended.blendOpaqueFills = true;
    Open(400, 420, blended);
    const engine::CapturedImage reference = RenderAndCapture(board);
    // The renderer was made on the window, so it goes first; both are gone before the second pair
    // is opened.
    _renderer.reset();
    _window.reset();

    Open(400, 420);
    const engine::CapturedImage copied = RenderAndCapture(board);
    ASSERT_EQ(copied.width, reference.width);
    ASSERT_EQ(copied.height, reference.height);
    // Two blank frames would also be equal, so this and the next check pin real content: 0.1 * 255
    // = 25.5 gives the background's 26, and (15, 395) lies in the strip of the outer panel (from x
    // 10) that the inner one (from x 20) leaves bare.
    EXPECT_TRUE(Near(PixelAt(copied, 3, 3), {26, 26, 26})) << "the board was drawn at all";
    EXPECT_TRUE(Near(PixelAt(copied, 15, 395), {51, 77, 128}, 2)) << "the opaque panel shows";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < copied.rgb.size(); ++i) {
        // Counts bytes with no tolerance, since both ways of filling must agree exactly. Equal
        // sizes were asserted above, so one index serves both buffers.
        differing += copied.rgb[i] != reference.rgb[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0U) << "bytes differ from the blended drawing";
}

} // namespace

namespace {

// One point to probe and the colour expected there.
struct Expected {
    int x = 0;
    int y = 0;
    Rgb rgb{};
};

} // namespace

TEST_F(SdlRendererTest, AnOpaqueBackdropHidesWhatIsUnderItAndNothingElse) {
    const Color green{0, 1, 0, 1};
    const Color blue{0, 0, 1, 1};
    struct Case {
        const char* name;
        DrawQuad backdrop;
        std::vector<Expected> pixels;
    };
    // The first backdrop covers 0..100 by 0..80 exactly. The second starts at x = 50.5 - 49.5 = 1,
    // so column 0 must still show red and green. The third lets a fifth through: red below gives
    // 255 * 0.2 = 51 beside blue 204. Skipping the commands under a backdrop is right only in the
    // first case.
    const std::vector<Case> cases{
        {"covering the whole screen",
         Quad(50, 40, 100, 80, blue),
         {{5, 40, {0, 0, 255}}, {0, 0, {0, 0, 255}}, {80, 40, {255, 255, 255}}}},
        {"one column short of the left edge",
         Quad(50.5f, 40, 99, 80, blue),
         {{0, 40, {255, 0, 0}}, {0, 5, {0, 255, 0}}, {5, 40, {0, 0, 255}}, {80, 40, {255, 255, 255}}}},
        {"not quite opaque",
         Quad(50, 40, 100, 80, {0, 0, 1, 0.8f}),
         {{5, 40, {51, 0, 204}}, {0, 5, {0, 51, 204}}, {80, 40, {255, 255, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a newly opened window, so no pixels from the case before can pass
        // for this one's.
        Open(100, 80);
        // Red under the backdrop at the left edge, white over it on the right.
        const engine::CapturedImage frame =
            RenderAndCapture(Listing(green, {Quad(10, 40, 20, 20, kRed), c.backdrop, Quad(80, 40, 10, 10, kWhite)}));
        for (const Expected& pixel : c.pixels) {
            const Rgb shown = PixelAt(frame, pixel.x, pixel.y);
            EXPECT_TRUE(Near(shown, pixel.rgb))
                << pixel.x << "," << pixel.y << " shows " << shown[0] << " " << shown[1] << " " << shown[2];
        }
    }
}

TEST_F(SdlRendererTest, AnOffscreenFrameReachesTheWindowOnlyWhenAskedTo) {
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "shown" : "kept in the frame");
        SdlRendererOptions options;
        options.showOffscreenFrames = show;
        Open(64, 48, options);
        const engine::CapturedImage frame = RenderAndCapture(Listing(kRed, {Quad(32, 24, 10, 10, kWhite)}));
        EXPECT_TRUE(Near(PixelAt(frame, 5, 5), {255, 0, 0}));
        EXPECT_TRUE(Near(PixelAt(frame, 32, 24), {255, 255, 255}));
        const Rgb nothing{0, 0, 0};
        const Rgb red{255, 0, 0};
        const Rgb white{255, 255, 255};
        // Reads the window rather than the renderer's captured frame, which holds the picture in
        // both passes. Neither colour drawn is black, so black here means that nothing arrived.
        const engine::CapturedImage window = testing_support::WindowImage(_window->Handle());
        EXPECT_EQ(PixelAt(window, 5, 5), show ? red : nothing);
        EXPECT_EQ(PixelAt(window, 32, 24), show ? white : nothing);
    }
}
