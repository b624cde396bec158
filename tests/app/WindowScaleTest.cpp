// A first window opens in the desktop's scale: on a 2x display it is twice as many pixels each way,
// and the frame it draws has them all, so text and pictures are drawn at the display's resolution.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/XvfbDisplay.h"
#include "app/ZelvoriaProcess.h"

// Last: Xlib's macros (None, Bool, …) would otherwise rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;
using zelvoria::testing::XvfbDisplay;

class WindowScale : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    // What a 2x GNOME, KDE or Xfce session tells X programs, as xrdb would set it.
    static bool SetDesktopDpi(const XvfbDisplay& display, int dpi) {
        ::Display* x = XOpenDisplay(display.Name().c_str());
        if (x == nullptr) {
            return false;
        }
        const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "RESOURCE_MANAGER", False), XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        XSync(x, False);
        XCloseDisplay(x);
        return true;
    }

    // The size of the frame a window run of the game drew last, from its PNG's header.
    std::pair<std::uint32_t, std::uint32_t> FrameSize(XvfbDisplay& display,
                                                      const std::vector<std::pair<std::string, std::string>>& env) {
        // A new player each time: a stored window size would come before the display's scale.
        const std::string run = std::to_string(++_runs);
        const std::filesystem::path picture = WorkingFolder() / ("frame" + run + ".png");
        ChildProcess::Options options =
            Command({"--frames", "30", "--data-dir", (Data() / run).string(), "--screenshot", picture.string()});
        options.environment["DISPLAY"] = display.Name();
        options.environment["SDL_VIDEODRIVER"] = "x11";
        for (const auto& [name, value] : env) {
            options.environment[name] = value;
        }
        ChildProcess game(options);
        const auto status = game.WaitForExit(std::chrono::seconds(120));
        EXPECT_EQ(DescribeStatus(status), "exit status 0") << game.Output();
        std::ifstream file(picture, std::ios::binary);
        std::string bytes(24, '\0');
        file.read(bytes.data(), 24);
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
                   (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
        };
        return {be32(16), be32(20)};
    }

private:
    int _runs = 0;
};

TEST_F(WindowScale, ATwoTimesDisplayGetsTheWindowInTwiceThePixelsAndAOneTimesOneTheDefault) {
    {
        const std::unique_ptr<XvfbDisplay> dense = XvfbDisplay::Start("2400x2400x24", 192);
        if (!dense) {
            GTEST_SKIP() << "Xvfb and Openbox are needed (Debian packages xvfb and openbox)";
        }
        EXPECT_EQ(FrameSize(*dense, {{"GDK_SCALE", "2"}}), (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
        ASSERT_TRUE(SetDesktopDpi(*dense, 192));
        EXPECT_EQ(FrameSize(*dense, {}), (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
        // The toolkits' own scale comes before the density.
        EXPECT_EQ(FrameSize(*dense, {{"GDK_SCALE", "1"}}), (std::pair<std::uint32_t, std::uint32_t>{540, 960}));
    }
    const std::unique_ptr<XvfbDisplay> plain = XvfbDisplay::Start("1280x1024x24", 96);
    ASSERT_NE(plain, nullptr);
    // Twice the default does not fit a 1280 x 1024 screen: as large as it can be there, in its shape.
    const auto fitted = FrameSize(*plain, {{"GDK_SCALE", "2"}});
    EXPECT_GT(fitted.first, 540u);
    EXPECT_LE(fitted.second, 1024u);
    EXPECT_NEAR(static_cast<double>(fitted.first) / fitted.second, 540.0 / 960.0, 0.01);
    EXPECT_EQ(FrameSize(*plain, {}), (std::pair<std::uint32_t, std::uint32_t>{540, 960}));
}

} // namespace
