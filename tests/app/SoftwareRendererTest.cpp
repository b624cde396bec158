// The window game on a machine without a graphics device draws with SDL's software renderer from the
// start, without first opening OpenGL to find it would run on the processor.

#include <chrono>
#include <string>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"
#include "platform/sdl/GraphicsDevice.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::XvfbDisplay;

class SoftwareRendererRun : public zelvoria::testing::ZelvoriaProcessTest {};

TEST_F(SoftwareRendererRun, AMachineWithoutAGraphicsDeviceNeverOpensOpenGl) {
    if (platform::HasGraphicsDevice()) {
        GTEST_SKIP() << "this machine has a graphics device; OpenGL is asked for here";
    }
    const std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start();
    if (!display) {
        GTEST_SKIP() << "Xvfb and Openbox are needed (Debian packages xvfb and openbox)";
    }
    ChildProcess::Options options = Command({"--data-dir", Data().string(), "--frames", "2"});
    options.environment["DISPLAY"] = display->Name();
    options.environment["SDL_VIDEODRIVER"] = "x11";
    ChildProcess game(options);
    ASSERT_EQ(DescribeStatus(game.WaitForExit(std::chrono::seconds(60))), "exit status 0") << game.Output();
    EXPECT_NE(game.Output().find("No graphics device here: drawing with SDL's software renderer"), std::string::npos)
        << game.Output();
    EXPECT_EQ(game.Output().find("OpenGL draws on the processor"), std::string::npos) << game.Output();
}

} // namespace
