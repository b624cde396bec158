/*
 * Checks the ring that CircleLineDrawer lays around a picture with a LineRenderer: its points,
 * radius, colour and width, and how it is hidden and drawn again. The drawer moves its own object
 * onto the picture and sets the points around its own origin, so the expected points are centred
 * on zero and not on the picture's position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/CircleLineDrawer.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using zelvoria::CircleLineDrawer;

namespace {

class CircleLineDrawerTest : public ::testing::Test {
protected:
    // The sides differ, 80 by 120, so a radius taken from the wrong one shows. The line starts
    // disabled, so only a drawing can have enabled it.
    CircleLineDrawerTest() {
        auto* pictureObject = engine::GameObject::Create("Picture");
        picture = pictureObject->AddComponent<engine::Image>();
        pictureObject->transform()->sizeDelta = {80, 120};
        pictureObject->transform()->SetPosition({200, 300, 0});
        auto* ringObject = engine::GameObject::Create("Ring");
        line = ringObject->AddComponent<engine::LineRenderer>();
        line->SetEnabled(false);
        drawer = ringObject->AddComponent<CircleLineDrawer>();
    }

    platform::HeadlessEngine headless;
    engine::Image* picture = nullptr;
    engine::LineRenderer* line = nullptr;
    CircleLineDrawer* drawer = nullptr;
};

TEST_F(CircleLineDrawerTest, AHundredPointsRingThePictureAnticlockwiseFromTheRight) {
    engine::LogCapture log;
    drawer->DrawCircleAroundImage(picture);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(line->endColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(line->startWidth, 1.0f);
    EXPECT_TRUE(line->loop) << "the last point joins the first";
    EXPECT_NEAR(drawer->transform()->position().x, 200.0f, 1e-3);
    EXPECT_NEAR(drawer->transform()->position().y, 300.0f, 1e-3);

    ASSERT_EQ(line->positionCount(), 100);
    // A quarter more than half the longer side: 1.25 * 120 / 2 = 75.
    const float radius = 1.25f * 120 / 2;
    for (int i = 0; i < 100; ++i) {
        // A hundred points over 360 degrees lie 3.6 degrees apart; the last stands at 356.4, and
        // `loop` closes the gap.
        const double angle = i * 3.6 * M_PI / 180;
        const engine::Vector3 point = line->GetPosition(i);
        EXPECT_NEAR(point.x, radius * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(point.y, radius * std::sin(angle), 1e-3) << i;
    }
    // One line for each of the hundred steps and one for the radius.
    EXPECT_EQ(log.Lines().size(), 101u);
    EXPECT_TRUE(log.Contains("CircleLineDrawer step#:0"));
    EXPECT_TRUE(log.Contains("CircleLineDrawer step#:99"));
    EXPECT_TRUE(log.Contains("CircleLineDrawer radius:75"));
}

TEST_F(CircleLineDrawerTest, TheRingGrowsWithThePicturesScale) {
    picture->transform()->localScale = {2, 2, 1};
    // Four steps lie 90 degrees apart: point 0 is at (150, 0) and point 1 at (0, 150), twice the
    // unscaled radius of 75.
    drawer->_steps = 4;
    drawer->DrawCircleAroundImage(picture);
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_NEAR(line->GetPosition(0).x, 150.0f, 1e-3);
    EXPECT_NEAR(line->GetPosition(1).y, 150.0f, 1e-3);
}

TEST_F(CircleLineDrawerTest, HideEmptiesTheLineAndANewDrawingShowsItAgain) {
    drawer->DrawCircleAroundImage(picture);
    drawer->HideCircle();
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 0);
    // Colour and width are changed between the drawings, so the second one must read the settings
    // anew.
    drawer->_color = {0, 0, 1, 1};
    drawer->_width = 3;
    drawer->DrawCircleAroundImage(picture);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->positionCount(), 100);
    EXPECT_EQ(line->endColor, (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(line->endWidth, 3.0f);
}

} // namespace
