// A rounded box drawn as nine slices of one small picture looks as it did painted whole at its size:
// the pixels of both, drawn by the SDL renderer, agree but for the filtering where the slices meet.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/ui/IconPainter.h"
#include "scene/ui/MenuLayout.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::GameObject;

constexpr Color kBackdrop{0.30f, 0.52f, 0.71f, 1};

struct BoxCase {
    std::string name;
    int windowWidth, windowHeight;
    engine::Vector2 size; // canvas units
    float radius;
    engine::Vector2 offset; // from the canvas centre
    float rotation;         // anticlockwise
    float scale;
    Color color;
};

// The box as it was drawn before: one picture of the whole box at two pixels a unit, stretched over it.
engine::SpritePtr PaintedWhole(engine::Vector2 size, float radius) {
    const auto pixels = [](float units) { return std::max(1, static_cast<int>(std::lround(units * 2))); };
    return zelvoria::IconPainter::PaintRoundedBox(pixels(size.x), pixels(size.y),
                                                  static_cast<float>(std::lround(radius * 2)), "whole");
}

DrawList BoxList(const BoxCase& c, bool sliced) {
    platform::HeadlessEngine engine(c.windowWidth, c.windowHeight);
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<engine::Canvas>();
    GameObject* box = GameObject::Create("box", root);
    box->transform()->sizeDelta = c.size;
    box->transform()->anchoredPosition = c.offset;
    box->transform()->localRotation = c.rotation;
    box->transform()->localScale = {c.scale, c.scale, 1};
    if (sliced) {
        zelvoria::ui::RoundedFill(box, c.size, c.radius, c.color);
    } else {
        auto* image = box->AddComponent<engine::Image>();
        image->color = c.color;
        image->sprite = PaintedWhole(c.size, c.radius);
    }
    engine.AdvanceFrames(1);
    DrawList list = engine.LastDrawList();
    list.clearColor = kBackdrop;
    return list;
}

engine::CapturedImage Drawn(const BoxCase& c, const DrawList& list) {
    testing_support::UseOffscreenVideo();
    platform::SdlWindowOptions options;
    options.width = c.windowWidth;
    options.height = c.windowHeight;
    options.offscreen = true;
    platform::SdlWindow window(options);
    platform::SdlRenderer renderer(window);
    renderer.Render(list);
    return renderer.CaptureFrame().value_or(engine::CapturedImage{});
}

// The pixel's centre in the quad's own frame, from its centre along its width and its height.
engine::Vector2 InQuad(const DrawQuad& quad, int x, int y) {
    const double radians = -quad.rotationDegrees * std::numbers::pi / 180.0;
    const auto cosA = static_cast<float>(std::cos(radians));
    const auto sinA = static_cast<float>(std::sin(radians));
    const float dx = static_cast<float>(x) + 0.5f - quad.centerX;
    const float dy = static_cast<float>(y) + 0.5f - quad.centerY;
    return {std::abs(dx * cosA - dy * sinA), std::abs(dx * sinA + dy * cosA)};
}

bool Within(const DrawQuad& quad, engine::Vector2 local, float grow) {
    return local.x <= std::abs(quad.width) / 2 + grow && local.y <= std::abs(quad.height) / 2 + grow;
}

// Whether the pixel at (x, y) lies within `reach` pixels of an edge of one of the quads.
bool NearAnEdge(const std::vector<DrawQuad>& quads, int x, int y, float reach) {
    return std::any_of(quads.begin(), quads.end(), [&](const DrawQuad& quad) {
        const engine::Vector2 local = InQuad(quad, x, y);
        return Within(quad, local, reach) && !Within(quad, local, -reach);
    });
}

std::vector<DrawQuad> Quads(const DrawList& list) {
    std::vector<DrawQuad> quads;
    for (const engine::DrawCommand& command : list.commands) {
        quads.push_back(std::get<DrawQuad>(command));
    }
    return quads;
}

// The mean of each channel over the pixels around (x, y): a turned edge steps differently as SDL turns a
// whole picture and as it draws triangles, while what the eye sees of it, the mean, stays.
engine::CapturedImage Softened(const engine::CapturedImage& image) {
    engine::CapturedImage soft = image;
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        sum += image.rgb[(static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(image.width) +
                                          static_cast<std::size_t>(x + dx)) *
                                             3 +
                                         c];
                    }
                }
                soft.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)) *
                             3 +
                         c] = static_cast<std::uint8_t>((sum + 4) / 9);
            }
        }
    }
    return soft;
}

int Difference(const engine::CapturedImage& a, const engine::CapturedImage& b, std::size_t pixel) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        most = std::max(most, std::abs(int{a.rgb[pixel * 3 + c]} - int{b.rgb[pixel * 3 + c]}));
    }
    return most;
}

class RoundedBoxSlices : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RoundedBoxSlices, LookAsTheBoxPaintedWhole) {
    const BoxCase& c = GetParam();
    const std::vector<DrawQuad> slices = Quads(BoxList(c, true));
    std::vector<DrawQuad> box = Quads(BoxList(c, false));
    ASSERT_EQ(box.size(), 1u);
    if (c.rotation == 0 && slices.front().source) {
        // SDL cuts a copy's position and size down to whole pixels each on its own, so the whole picture
        // could land a pixel off where its rectangle says; placed on the whole pixels the sliced box
        // rounds its edges to, the two cover the same pixels.
        DrawQuad& quad = box.front();
        const float left = std::round(quad.centerX - quad.width / 2);
        const float right = std::round(quad.centerX + quad.width / 2);
        const float top = std::round(quad.centerY - quad.height / 2);
        const float bottom = std::round(quad.centerY + quad.height / 2);
        quad.centerX = (left + right) / 2;
        quad.centerY = (top + bottom) / 2;
        quad.width = right - left;
        quad.height = bottom - top;
    }
    engine::CapturedImage whole = Drawn(c, DrawList{kBackdrop, {box.begin(), box.end()}});
    engine::CapturedImage sliced = Drawn(c, DrawList{kBackdrop, {slices.begin(), slices.end()}});
    if (c.rotation != 0) {
        whole = Softened(whole);
        sliced = Softened(sliced);
    }
    ASSERT_EQ(whole.rgb.size(), sliced.rgb.size());
    ASSERT_FALSE(whole.rgb.empty());
    // The box is there in both: its centre is not the backdrop.
    const auto centre = static_cast<std::size_t>(box[0].centerY) * static_cast<std::size_t>(c.windowWidth) +
                        static_cast<std::size_t>(box[0].centerX);
    const engine::CapturedImage backdrop = Drawn(c, DrawList{kBackdrop, {}});
    EXPECT_GT(Difference(whole, backdrop, centre), 20);
    EXPECT_GT(Difference(sliced, backdrop, centre), 20);

    // A corner is resampled at its own size in whole pixels rather than as a part of the whole picture,
    // so its rim may differ by a few steps; turned, the whole picture is turned smoothly and placed on
    // whole pixels while the slices are triangles, so its outline and rims differ by up to a pixel's
    // shift. Everywhere else, the seams between slices above all, the two agree but for a step of
    // rounding.
    const float reach = c.rotation == 0 ? 1.0f : 2.5f;
    int worstOutline = 0;
    int worstCorner = 0;
    int worstSeam = 0;
    int worstElsewhere = 0;
    for (int y = 0; y < c.windowHeight; ++y) {
        for (int x = 0; x < c.windowWidth; ++x) {
            const int difference = Difference(whole, sliced,
                                              static_cast<std::size_t>(y) * static_cast<std::size_t>(c.windowWidth) +
                                                  static_cast<std::size_t>(x));
            const bool inACorner = std::any_of(slices.begin(), slices.end(), [&](const DrawQuad& slice) {
                return slice.source && slice.source->width > 2 && slice.source->height > 2 &&
                       Within(slice, InQuad(slice, x, y), 0);
            });
            int& worst = NearAnEdge(box, x, y, reach)      ? worstOutline
                         : inACorner                       ? worstCorner
                         : NearAnEdge(slices, x, y, reach) ? worstSeam
                                                           : worstElsewhere;
            worst = std::max(worst, difference);
        }
    }
    const int rim = c.rotation == 0 ? 32 : 80;
    EXPECT_LE(worstElsewhere, 2);
    EXPECT_LE(worstSeam, 2);
    EXPECT_LE(worstCorner, rim);
    EXPECT_LE(worstOutline, rim);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RoundedBoxSlices,
    ::testing::Values(
        BoxCase{"ACardAtTheReferenceSize", 540, 960, {460, 120}, 24, {0, 0}, 0, 1, {0.16f, 0.17f, 0.22f, 0.85f}},
        BoxCase{"ACardOnALargerWindow", 810, 1440, {350, 460}, 27.7f, {13, -41.3333f}, 0, 1, {1, 1, 1, 0.92f}},
        BoxCase{"AShadowOfACardGrowing", 540, 960, {390, 130}, 24, {0, -5}, 0, 1.2f, {0, 0, 0, 0.18f}},
        BoxCase{"ATurnedAndGrownCard", 540, 960, {390, 130}, 24, {0, 0}, 12, 1.3f, {0.98f, 0.85f, 0.25f, 0.95f}},
        // Lower than its two corners: painted at its own height, sliced only across.
        BoxCase{"TheSmallestBox", 540, 960, {380, 22}, 13, {0, 0}, 0, 1, {0.3f, 0.33f, 0.42f, 1}},
        BoxCase{"SmallerThanItsCornersBothWays", 811, 1442, {20, 18}, 13, {0, 0}, 0, 1, {0.85f, 0.82f, 0.76f, 1}}),
    [](const ::testing::TestParamInfo<BoxCase>& row) { return row.param.name; });

} // namespace
