/*
 * Checks how a window size is sorted into low aspect ratio, medium aspect ratio and wide layout.
 * Each row holds a size and its three expected answers, and a single test body asks all three
 * questions, so a row also fixes which answers may occur together.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/DisplayUtil.h"

using zelvoria::DisplayUtil;

struct AspectCase {
    int width;
    int height;
    bool low;
    bool medium;
    bool wideLayout;
};

class DisplayUtilTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(DisplayUtilTest, ClassifiesBySinglePrecisionQuotient) {
    const AspectCase c = GetParam();
    EXPECT_EQ(DisplayUtil::IsLowAspectRatio(c.width, c.height), c.low) << c.width << "x" << c.height;
    EXPECT_EQ(DisplayUtil::IsMediumAspectRatio(c.width, c.height), c.medium) << c.width << "x" << c.height;
    EXPECT_EQ(DisplayUtil::IsWideLayout(c.width, c.height), c.wideLayout) << c.width << "x" << c.height;
}

// Low and wide layout are separate answers: 768x1024 is low but keeps the upright layout, while
// 1200x800 is both. The two rows at the limits depend on float rounding, so a quotient taken in
// double could sort them differently.
INSTANTIATE_TEST_SUITE_P(Displays, DisplayUtilTest,
                         ::testing::Values(AspectCase{1000, 1660, true, false, false}, // float quotient just below 1.66
                                           AspectCase{1000, 1740, false, false,
                                                      false},                          // float quotient just above 1.74
                                           AspectCase{1080, 1800, false, true, false}, // about 1.667
                                           AspectCase{1080, 1920, false, false, false}, // tall phone
                                           AspectCase{768, 1024, true, false, false},   // tablet, held upright
                                           AspectCase{320, 480, true, false, false},    // a small portrait window
                                           AspectCase{540, 960, false, false, false},   // the default window
                                           AspectCase{800, 800, true, false, true},     // square
                                           AspectCase{1200, 800, true, false, true}),   // a wide desktop window
                         [](const ::testing::TestParamInfo<AspectCase>& param) {
                             // Names a case after its size, such as 1080x1920. Test names must be
                             // unique, so a size can appear in one row only.
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });
