/*
 * Checks where the engine's layout puts objects and what it hands to the renderer. Each test makes
 * its own headless engine before creating objects, sets anchors, sizes or components, and compares
 * the results with figures worked out by hand. Some read transforms straight away, some force a
 * canvas update so that layout components run, and some advance a frame and inspect the draw list.
 * World space has its origin at the lower left with y up, while draw commands use window pixels
 * with y down and the canvas scale applied.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Compares each axis within a thousandth, as positions pass through scaling and rotation in
// floating point. The text names the failing row in tests that loop or take parameters.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, sizeDelta;
    Vector2 expectedSize;
};

class RectSize : public ::testing::TestWithParam<RectCase> {};

// The size is read with no frame or canvas update in between, so it has to follow from the current
// anchors and the parent's size.
TEST_P(RectSize, IsAnchorSpanTimesParentSizePlusSizeDelta) {
    platform::HeadlessEngine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->sizeDelta = {200, 100};
    GameObject* child = GameObject::Create("child", parent);
    const RectCase& c = GetParam();
    child->transform()->anchorMin = c.anchorMin;
    child->transform()->anchorMax = c.anchorMax;
    child->transform()->sizeDelta = c.sizeDelta;
    ExpectNear(child->transform()->RectSize(), c.expectedSize, c.name);
    // Compared exactly, unlike the sizes above, because both calls must report the same width and
    // not merely a close one.
    EXPECT_EQ(child->transform()->rect().width, child->transform()->RectSize().x);
}

// Each axis is worked out alone. For "half width" the anchors span 0.5 of 200, plus 10, giving
// 110, and all of 100, plus 0, giving 100. For the bottom bar the vertical anchors coincide, so
// the height is the bare 12.
INSTANTIATE_TEST_SUITE_P(Layout, RectSize,
                         ::testing::Values(RectCase{"fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {30, 40}},
                                           RectCase{"stretched", {0, 0}, {1, 1}, {0, 0}, {200, 100}},
                                           RectCase{"stretched with inset", {0, 0}, {1, 1}, {-20, -10}, {180, 90}},
                                           RectCase{"half width", {0, 0}, {0.5f, 1}, {10, 0}, {110, 100}},
                                           RectCase{"bar along the bottom", {0, 0}, {1, 0}, {0, 12}, {200, 12}}),
                         [](const ::testing::TestParamInfo<RectCase>& row) {
                             return testing_support::CaseName(row.param.name);
                         });

TEST(Layout, PivotSitsAtTheAnchorReferencePlusAnchoredPosition) {
    platform::HeadlessEngine engine; // root space: the 540 × 960 canvas, origin lower-left
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->sizeDelta = {200, 100};
    parent->transform()->anchoredPosition = {10, 20}; // centre of the canvas + (10, 20)
    // The canvas middle is 270, 480, and the offset of 10, 20 leads to 280, 500.
    ExpectNear(parent->transform()->position().xy(), {280, 500});

    GameObject* corner = GameObject::Create("corner", parent);
    RectTransform& rt = *corner->transform();
    rt.anchorMin = rt.anchorMax = {1, 0}; // lower-right corner of the parent
    rt.pivot = {1, 0};
    rt.sizeDelta = {20, 10};
    rt.anchoredPosition = {-5, 5};
    // From the parent's middle, half its size leads to the lower-right corner at 380, 450; the
    // anchored position then moves the pivot to 375, 455.
    ExpectNear(rt.position().xy(), {280 + 100 - 5, 500 - 50 + 5});
    // The pivot is the object's own lower-right corner, so its middle lies half a width to the
    // left and half a height up, at 365, 460.
    ExpectNear(rt.WorldCenter(), {280 + 100 - 5 - 10, 500 - 50 + 5 + 5});
    const auto corners = rt.GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right; both are in world space.
    ExpectNear(corners[0], {355, 455});
    ExpectNear(corners[2], {375, 465});
}

TEST(Layout, RotationAndScaleTurnAboutThePivotDownTheChain) {
    platform::HeadlessEngine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localRotation = 90;
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->anchoredPosition = {10, 0};
    // The offset of 10, 0 is doubled to 20, 0 and then turned a quarter anticlockwise to 0, 20.
    // Leaving out either parent transform would give a different point.
    ExpectNear(child->transform()->position().xy(), {270, 480 + 20});
    EXPECT_NEAR(child->transform()->rotation(), 90, 1e-4);
    EXPECT_EQ(child->transform()->lossyScale(), (Vector3{2, 2, 1}));

    // Takes a world position, which must be carried back through the parent's turn and scale
    // before it is stored. Reading it again proves the round trip.
    child->transform()->SetPosition({300, 400, 0});
    ExpectNear(child->transform()->position().xy(), {300, 400});
    child->transform()->SetRotation(45);
    // The world angle is 45 and the parent already turns by 90, so the local angle has to be −45.
    EXPECT_NEAR(child->transform()->localRotation, -45, 1e-4);
}

TEST(Layout, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    platform::HeadlessEngine engine;
    GameObject* a = GameObject::Create("a");
    a->transform()->anchoredPosition = {100, 0};
    a->transform()->localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b");
    b->transform()->anchoredPosition = {-50, 30};
    const Vector3 before = b->transform()->position();
    // Under a parent at 370, 480 with scale 2, the child at 220, 510 keeps its place and its world
    // scale of 1, so its local scale must become half.
    b->SetParent(a);
    ExpectNear(b->transform()->position().xy(), before.xy());
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);

    GameObject* c = GameObject::Create("c");
    c->transform()->anchoredPosition = {5, 5};
    // Passing false keeps the local values and lets the world place change: the same 5, 5 is now
    // measured from the new parent and doubled by its scale.
    c->SetParent(a, false);
    EXPECT_EQ(c->transform()->anchoredPosition, (Vector2{5, 5}));
    EXPECT_EQ(a->childCount(), 2);
    // Children keep the order in which they were attached, so b is at index 0 and c at 1.
    EXPECT_EQ(a->GetChild(1), c);
}

TEST(Layout, TheCanvasFollowsTheWindowThroughItsReferenceResolution) {
    platform::HeadlessEngine engine(540, 960);
    GameObject* root = GameObject::Create("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float match;
        float scale;
        Vector2 size;
    };
    // The reference is 540 × 960. At 1200 × 800 the ratios are about 2.22 and 0.83: Expand takes
    // the smaller, so the canvas is never less than the reference, and Shrink the larger, so it is
    // never more. A match of 0 follows the width alone and 1 the height alone. The canvas size is
    // the window divided by the scale, such as 800 / 0.83 = 960.
    for (const Case& c : {Case{540, 960, ScreenMatchMode::Expand, 0, 1, {540, 960}},
                          Case{1080, 1920, ScreenMatchMode::Expand, 0, 2, {540, 960}},
                          Case{1200, 800, ScreenMatchMode::Expand, 0, 800.0f / 960, {1440, 960}},
                          Case{1200, 800, ScreenMatchMode::Shrink, 0, 1200.0f / 540, {540, 360}},
                          Case{1080, 960, ScreenMatchMode::MatchWidthOrHeight, 0, 2, {540, 480}},
                          Case{1080, 960, ScreenMatchMode::MatchWidthOrHeight, 1, 1, {1080, 960}}}) {
        engine.renderer().SetScreenSize(c.width, c.height);
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        // No frame passes after the window or the mode changes, so the scale must be current
        // whenever it is read.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.width << "x" << c.height;
        ExpectNear(root->transform()->RectSize(), c.size);
    }
}

TEST(Layout, DrawCommandsComeOutInWindowPixels) {
    platform::HeadlessEngine engine(1080, 1920); // twice the reference resolution
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("box", root);
    box->transform()->sizeDelta = {100, 50};
    box->transform()->anchoredPosition = {0, 100};
    box->transform()->localRotation = 30;
    auto* image = box->AddComponent<Image>();
    image->color = {1, 0, 0, 0.5f};
    GameObject* label = GameObject::Create("label", box);
    label->transform()->sizeDelta = {80, 20};
    auto* text = label->AddComponent<Text>();
    text->text = "Score";
    text->fontSize = 18;
    text->alignment = TextAnchor::UpperLeft;
    GameObject* hidden = GameObject::Create("hidden", root);
    // Would add a third command if inactive objects were drawn, which the count below would catch.
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    engine.AdvanceFrames(1);

    const DrawList& list = engine.LastDrawList();
    ASSERT_EQ(list.commands.size(), 2u) << "hidden objects are not drawn";
    // A parent is drawn before its child, so the box comes first and its label second. std::get
    // throws if a command is of another kind, which fails the test.
    const auto& quad = std::get<DrawQuad>(list.commands[0]);
    EXPECT_NEAR(quad.centerX, 540, 1e-3);
    // The box is 100 canvas units above the middle; at scale 2 that is 200 pixels up, which is
    // subtracted because window y runs down.
    EXPECT_NEAR(quad.centerY, 960 - 200, 1e-3);
    EXPECT_NEAR(quad.width, 200, 1e-3);
    EXPECT_NEAR(quad.height, 100, 1e-3);
    EXPECT_NEAR(quad.rotationDegrees, -30, 1e-3) << "anticlockwise in the canvas is clockwise negative on screen";
    EXPECT_EQ(quad.color, (Color{1, 0, 0, 0.5f}));
    const auto& drawn = std::get<DrawText>(list.commands[1]);
    EXPECT_EQ(drawn.text, "Score");
    EXPECT_NEAR(drawn.fontSize, 36, 1e-3);
    EXPECT_NEAR(drawn.width, 160, 1e-3);
    EXPECT_NEAR(drawn.height, 40, 1e-3);
    // The text's x and y are the upper-left corner of its box before rotation, so half the size is
    // added to reach the middle it shares with the parent.
    EXPECT_NEAR(drawn.x + drawn.width / 2, 540, 1e-3);
    EXPECT_NEAR(drawn.y + drawn.height / 2, 760, 1e-3);
    EXPECT_EQ(drawn.alignH, TextAlignH::Left);
    EXPECT_EQ(drawn.alignV, TextAlignV::Top);
    EXPECT_NEAR(drawn.rotationDegrees, -30, 1e-3);
}

TEST(Layout, CanvasGroupAlphaMultipliesTheSubtreeAndPreserveAspectKeepsProportions) {
    platform::HeadlessEngine engine;
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    // The group is on the root and the image on its child, so the alpha has to be passed down: 0.5
    // × 0.8 = 0.4.
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* picture = GameObject::Create("picture", root);
    picture->transform()->sizeDelta = {200, 100};
    auto* image = picture->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 10;
    sprite->height = 20;
    image->sprite = sprite;
    image->preserveAspect = true;
    image->color = {1, 1, 1, 0.8f};
    engine.AdvanceFrames(1);
    const auto& quad = std::get<DrawQuad>(engine.LastDrawList().commands.at(0));
    EXPECT_NEAR(quad.color.a, 0.4f, 1e-5);
    // A 10 × 20 sprite could grow 20 times to fill the width but only 5 times to fill the height.
    // The smaller factor wins, giving 50 × 100 inside the 200 × 100 box.
    EXPECT_NEAR(quad.width, 50, 1e-3);
    EXPECT_NEAR(quad.height, 100, 1e-3);
    EXPECT_EQ(quad.sprite, sprite);
}

TEST(Layout, RootsDrawInCanvasSortingOrderThenCreationOrder) {
    platform::HeadlessEngine engine;
    // The root with the highest order is created first, so plain creation order would fail. The
    // two that share order 0 show how a tie is settled.
    for (const auto& [name, order] : {std::pair{"top", 5}, std::pair{"first", 0}, std::pair{"second", 0}}) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Canvas>()->sortingOrder = order;
        root->AddComponent<Text>()->text = name;
    }
    engine.AdvanceFrames(1);
    std::vector<std::string> order;
    for (const DrawCommand& command : engine.LastDrawList().commands) {
        // Each root has a text and no image, so every command can be read as text.
        order.push_back(std::get<DrawText>(command).text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "top"}));
}

// One grid arrangement. The number of children counts active ones and must equal the number of
// centres, since the test adds one more child and switches it off.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor alignment;
    int children;
    std::vector<Vector2> centres; // world centres of the children, grid of 300 × 200 at (0, 0)
};

class Grid : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grid, PlacesActiveChildrenInChildOrder) {
    const GridCase& c = GetParam();
    platform::HeadlessEngine engine;
    GameObject* gridObject = GameObject::Create("grid");
    RectTransform& rt = *gridObject->transform();
    // Anchors and pivot at the lower left put the grid's corner at the world origin, which lets
    // the expected centres be written as plain coordinates.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = {300, 200};
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 40};
    grid->spacing = {10, 20};
    // The order is left, right, top, bottom, leaving 290 × 180 for the cells. Three columns take 3
    // × 80 + 2 × 10 = 260 and fit, while a fourth would need 350; this is why the flexible case
    // breaks after three.
    grid->padding = {5, 5, 10, 10};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->childAlignment = c.alignment;
    std::vector<GameObject*> cells;
    for (int i = 0; i < c.children + 1; ++i) {
        cells.push_back(GameObject::Create("cell", gridObject));
    }
    // The inactive child is the second one, not the last, so a grid that merely left its cell
    // empty would put every later child in the wrong place.
    cells[1]->SetActive(false); // skipped: the others close up
    // Runs the layout without drawing a frame; the children have no grid positions before this.
    Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> active = cells;
    active.erase(active.begin() + 1);
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(active.size(), c.centres.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        ExpectNear(active[i]->transform()->WorldCenter(), c.centres[i], std::string(c.name) + " #" + std::to_string(i));
        // The children never set a size, so this shows that the grid imposes its cell size on
        // them.
        ExpectNear(active[i]->transform()->RectSize(), {80, 40});
    }
}

// Top of the padded area is y = 190; a row is 40 high with 20 between rows; columns are 80 wide
// with 10 between, starting at x = 5.
INSTANTIATE_TEST_SUITE_P(
    Layout, Grid,
    ::testing::Values(GridCase{"flexible fits three columns",
                               GridLayoutGroup::Constraint::Flexible,
                               0,
                               TextAnchor::UpperLeft,
                               4,
                               {{45, 170}, {135, 170}, {225, 170}, {45, 110}}},
                      GridCase{"two fixed columns",
                               GridLayoutGroup::Constraint::FixedColumnCount,
                               2,
                               TextAnchor::UpperLeft,
                               3,
                               {{45, 170}, {135, 170}, {45, 110}}},
                      GridCase{"centred block",
                               GridLayoutGroup::Constraint::FixedColumnCount,
                               2,
                               TextAnchor::MiddleCenter,
                               4,
                               // block 170 × 100 in the padded 290 × 180: left 5 + 60, top 190 − 40
                               {{105, 130}, {195, 130}, {105, 70}, {195, 70}}},
                      GridCase{"one fixed row",
                               GridLayoutGroup::Constraint::FixedRowCount,
                               1,
                               TextAnchor::LowerRight,
                               2,
                               // block 170 × 40 at the lower right of the padded area: right 295, bottom 10
                               {{165, 30}, {255, 30}}}),
    [](const ::testing::TestParamInfo<GridCase>& row) { return testing_support::CaseName(row.param.name); });

TEST(Layout, SliderStretchesItsFillToTheValue) {
    platform::HeadlessEngine engine;
    GameObject* sliderObject = GameObject::Create("slider");
    sliderObject->transform()->sizeDelta = {200, 20};
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("fill", sliderObject);
    // With no size of its own, the fill's whole extent comes from the anchors that the slider
    // sets.
    fill->transform()->sizeDelta = {0, 0};
    slider->fillRect = fill->transform();
    // Starts outside the slider's range, so a listener that was never called cannot pass for one
    // that heard a value.
    float heard = -1;
    slider->onValueChanged.AddListener([&](float value) { heard = value; });
    slider->SetValue(0.25f);
    // A quarter of the 200-wide slider is 50, and the fill keeps the full height of 20.
    ExpectNear(fill->transform()->RectSize(), {50, 20});
    EXPECT_FLOAT_EQ(heard, 0.25f);
    slider->SetValue(3);
    // The value is held to the range, whose upper end is still 1 here, so 3 becomes 1 and the fill
    // spans the whole slider.
    EXPECT_FLOAT_EQ(slider->value(), 1);
    ExpectNear(fill->transform()->RectSize(), {200, 20});
    // The maximum is a plain field, so the fill is brought up to date by the canvas update and not
    // by a setter. The value stays 1, now a quarter of the range, and the fill shrinks back to 50.
    slider->maxValue = 4;
    Canvas::ForceUpdateCanvases();
    ExpectNear(fill->transform()->RectSize(), {50, 20});
}

TEST(Layout, LineRendererDrawsOneStrokePerSegment) {
    platform::HeadlessEngine engine;
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    auto* line = GameObject::Create("line", root)->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    line->startWidth = line->endWidth = 4;
    // Closing the loop adds a segment from the last point back to the first, so three points give
    // three strokes instead of two.
    line->loop = true;
    engine.AdvanceFrames(1);
    const auto& commands = engine.LastDrawList().commands;
    ASSERT_EQ(commands.size(), 3u);
    const auto& first = std::get<DrawQuad>(commands[0]);
    // Points are relative to the line's own place at the canvas middle, so the first segment is
    // centred 50 pixels right of 270. Each stroke is a quad as wide as the segment is long and as
    // high as the line is thick.
    EXPECT_NEAR(first.centerX, 270 + 50, 1e-3);
    EXPECT_NEAR(first.centerY, 480, 1e-3);
    EXPECT_NEAR(first.width, 100, 1e-3);
    EXPECT_NEAR(first.height, 4, 1e-3);
    EXPECT_NEAR(std::get<DrawQuad>(commands[1]).rotationDegrees, -90, 1e-3) << "upwards on the canvas";
    // The closing stroke runs diagonally from 100, 100 to 0, 0, about 141.42 long.
    EXPECT_NEAR(std::get<DrawQuad>(commands[2]).width, std::sqrt(2.0f) * 100, 1e-2);
}

} // namespace
