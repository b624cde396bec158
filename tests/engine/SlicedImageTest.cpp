// A sliced image draws its picture in nine parts: corners at the picture's own scale, edges stretched
// along their length, the middle both ways; turned, grown and mirrored with its object like any image.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using namespace engine;

namespace {

// A 12 x 10 picture whose four borders all differ, so a border read from the wrong side shows.
// At half a pixel per unit each of its pixels covers two canvas units.
std::shared_ptr<Sprite> Framed() {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "framed";
    sprite->width = 12;
    sprite->height = 10;
    sprite->rgba.assign(12 * 10 * 4, 255);
    sprite->id = Sprite::NextId();
    sprite->border = {3, 1, 4, 2}; // left, bottom, right, top
    sprite->pixelsPerUnit = 0.5f;
    return sprite;
}

struct SliceCase {
    std::string name;
    Vector2 size;   // of the image's rectangle, canvas units (one window pixel each here)
    float rotation; // of the object, anticlockwise on the canvas
    Vector2 scale;  // of the object
    // Expected widths of the left, middle and right column and heights of the top, middle and bottom
    // row, in canvas units before the object's scale.
    float columns[3];
    float rows[3];
};

class SlicedImage : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedImage, DrawsNineSlicesThatTileItsRectangle) {
    const SliceCase& c = GetParam();
    platform::HeadlessEngine engine; // the reference size: one window pixel per canvas unit
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("box", root);
    box->transform()->sizeDelta = c.size;
    box->transform()->anchoredPosition = {20, -30};
    box->transform()->localRotation = c.rotation;
    box->transform()->localScale = {c.scale.x, c.scale.y, 1};
    auto* image = box->AddComponent<Image>();
    const auto sprite = Framed();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->color = {0.2f, 0.4f, 0.6f, 0.5f};
    engine.AdvanceFrames(1);

    // Where each slice should be: its column and row edges across the rectangle, from its left and top.
    const float xs[4] = {0, c.columns[0], c.columns[0] + c.columns[1], c.columns[0] + c.columns[1] + c.columns[2]};
    const float ys[4] = {0, c.rows[0], c.rows[0] + c.rows[1], c.rows[0] + c.rows[1] + c.rows[2]};
    ASSERT_NEAR(xs[3], c.size.x, 1e-3) << "the case's columns fill the width";
    ASSERT_NEAR(ys[3], c.size.y, 1e-3) << "the case's rows fill the height";
    const int pixelColumns[4] = {0, 3, 8, 12};
    const int pixelRows[4] = {0, 2, 9, 10};
    // The box's centre on screen: the canvas centre moved by the anchored position (y up on the canvas).
    const Vector2 centre{270 + 20, 480 + 30};
    const double radians = -c.rotation * std::numbers::pi / 180.0; // clockwise on screen
    const auto cosA = static_cast<float>(std::cos(radians));
    const auto sinA = static_cast<float>(std::sin(radians));

    std::vector<DrawQuad> slices;
    for (const DrawCommand& command : engine.LastDrawList().commands) {
        slices.push_back(std::get<DrawQuad>(command));
    }
    int expected = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            ++expected;
            const PixelRect source{pixelColumns[column], pixelRows[row],
                                   pixelColumns[column + 1] - pixelColumns[column],
                                   pixelRows[row + 1] - pixelRows[row]};
            const std::string where = "column " + std::to_string(column) + ", row " + std::to_string(row);
            const DrawQuad* slice = nullptr;
            for (const DrawQuad& quad : slices) {
                if (quad.source == source) {
                    slice = &quad;
                }
            }
            ASSERT_NE(slice, nullptr) << "no slice shows the picture's " << where;
            // The slice's centre from the box's centre, before the object turns and grows it.
            const float dx = ((xs[column] + xs[column + 1]) / 2 - c.size.x / 2) * c.scale.x;
            const float dy = ((ys[row] + ys[row + 1]) / 2 - c.size.y / 2) * c.scale.y;
            EXPECT_NEAR(slice->centerX, centre.x + dx * cosA - dy * sinA, 1e-3) << where;
            EXPECT_NEAR(slice->centerY, centre.y + dx * sinA + dy * cosA, 1e-3) << where;
            EXPECT_NEAR(slice->width, (xs[column + 1] - xs[column]) * c.scale.x, 1e-3) << where;
            EXPECT_NEAR(slice->height, (ys[row + 1] - ys[row]) * c.scale.y, 1e-3) << where;
            EXPECT_NEAR(slice->rotationDegrees, -c.rotation, 1e-3) << where;
            EXPECT_EQ(slice->sprite, sprite) << where;
            EXPECT_EQ(slice->color, image->color) << where;
        }
    }
    EXPECT_EQ(slices.size(), static_cast<std::size_t>(expected)) << "nothing drawn but the slices";
}

INSTANTIATE_TEST_SUITE_P(Slices, SlicedImage,
                         ::testing::Values(
                             // Corners at the picture's scale: the 3, 4, 2 and 1 pixel borders are 6, 8, 4 and 2 units.
                             SliceCase{"LargerThanItsBorders", {40, 30}, 0, {1, 1}, {6, 26, 8}, {4, 24, 2}},
                             // Borders wider together than the box shrink alike to fit it; the middle column goes.
                             SliceCase{"NarrowerThanItsBorders", {7, 30}, 0, {1, 1}, {3, 0, 4}, {4, 24, 2}},
                             SliceCase{"NoTallerThanItsBorders", {40, 6}, 0, {1, 1}, {6, 26, 8}, {4, 0, 2}},
                             SliceCase{"TurnedAndGrown", {40, 30}, 30, {1.5f, 0.75f}, {6, 26, 8}, {4, 24, 2}},
                             // Upside down, the picture's top border lies at the bottom of the screen.
                             SliceCase{"UpsideDown", {40, 30}, 0, {1, -1}, {6, 26, 8}, {4, 24, 2}}),
                         [](const ::testing::TestParamInfo<SliceCase>& row) { return row.param.name; });

TEST(SlicedImage, IsDrawnWholeWhenSimpleOrWhenItsPictureHasNoBorder) {
    struct Case {
        std::string name;
        Image::Type type;
        bool border;
    };
    for (const Case& c : {Case{"simple with a border", Image::Type::Simple, true},
                          Case{"sliced without a border", Image::Type::Sliced, false}}) {
        SCOPED_TRACE(c.name);
        platform::HeadlessEngine engine;
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<Canvas>();
        GameObject* box = GameObject::Create("box", root);
        box->transform()->sizeDelta = {40, 30};
        auto* image = box->AddComponent<Image>();
        auto sprite = Framed();
        if (!c.border) {
            sprite->border = {};
        }
        image->sprite = sprite;
        image->type = c.type;
        engine.AdvanceFrames(1);
        const auto& commands = engine.LastDrawList().commands;
        ASSERT_EQ(commands.size(), 1u);
        const auto& quad = std::get<DrawQuad>(commands[0]);
        EXPECT_FALSE(quad.source.has_value());
        EXPECT_NEAR(quad.width, 40, 1e-3);
        EXPECT_NEAR(quad.height, 30, 1e-3);
    }
}

} // namespace
