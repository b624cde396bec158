/*
 * Opens the game's own video files from the resources folder and compares their size, frame rate
 * and length with a table. A clip that is drawn anew with another size or length needs its row
 * changed too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/video/VideoClip.h"

namespace {

// The expected values for one file. At the 30 frames a second the test asks for, 6.0 seconds means
// 180 frames.
struct Shipped {
    const char* file;
    int width, height;
    double seconds;
};

class ShippedClips : public ::testing::TestWithParam<Shipped> {};

// The clips the build draws: each opens whole, at the size and length the screens are laid out for.
TEST_P(ShippedClips, OpenWholeAtTheirSizeAndLength) {
    const Shipped& clip = GetParam();
    const std::filesystem::path path = std::filesystem::path(ZELVORIA_RESOURCES_DIR) / "videos" / clip.file;
    platform::VideoClipOpenResult opened = platform::VideoClip::OpenFile(path.string());
    ASSERT_TRUE(opened.clip) << path << ": " << opened.error;
    EXPECT_EQ(opened.clip->Width(), clip.width);
    EXPECT_EQ(opened.clip->Height(), clip.height);
    EXPECT_DOUBLE_EQ(opened.clip->FrameRate(), 30);
    EXPECT_DOUBLE_EQ(opened.clip->Length(), clip.seconds);
}

INSTANTIATE_TEST_SUITE_P(Videos, ShippedClips,
                         testing::Values(Shipped{"HowToPlayDemo.mp4", 270, 480, 6.0},
                                         Shipped{"LevelCompleted.mp4", 270, 360, 3.0}),
                         [](const testing::TestParamInfo<Shipped>& param) {
                             std::string name = param.param.file;
                             // GoogleTest allows no dots in test names, so "HowToPlayDemo.mp4"
                             // becomes "HowToPlayDemo".
                             return name.substr(0, name.find('.'));
                         });

} // namespace
