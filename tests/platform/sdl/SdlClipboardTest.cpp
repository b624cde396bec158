// The clipboard the share sheet's "Copy text and link" writes to. Under Xvfb (the display test of
// the build runs this with SDL's X11 driver) another program reads it back from the X selection.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/share/ChildProcess.h"
#include "platform/share/DesktopShareSheet.h"

namespace {

platform::ShareContent Content() {
    platform::ShareContent content;
    content.subject = "Zelvoria";
    content.text = "I love this game so much. Can you find the odd one?";
    content.url = "https://www.zelvoria.example";
    return content;
}

TEST(SdlClipboard, HoldsSubjectTextAndLinkAfterCopy) {
    platform::SdlWindowOptions options;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options.offscreen = driver == nullptr || std::string(driver) == "offscreen";
    platform::SdlWindow window(options);
    platform::SdlClipboard clipboard;
    const std::string text = platform::DesktopShareSheet::ClipboardText(Content());
    std::string why;
    ASSERT_TRUE(clipboard.SetText(text, why)) << why;
    EXPECT_EQ(platform::SdlClipboard::GetText(), text);

    const auto xclip = platform::FindOnPath("xclip");
    if (options.offscreen || xclip == std::nullopt) {
        return; // no X server to ask
    }
    // SDL answers the selection request from its event loop, so keep pumping while xclip asks.
    std::atomic<bool> done{false};
    platform::ProgramRun run;
    std::thread reader([&] {
        run = platform::RunProgram({xclip->string(), "-selection", "clipboard", "-o"}, true);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, text);
}

TEST(SdlClipboard, RefusesWithoutAWindow) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    platform::SdlClipboard clipboard;
    std::string why;
    EXPECT_FALSE(clipboard.SetText("anything", why));
    EXPECT_FALSE(why.empty());
}

} // namespace
