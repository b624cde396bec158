#pragma once

#include <string>

#include "engine/Translation.h"

namespace engine {
class Component;
}
namespace platform {
class IClipboard;
class ISystemBrowser;
} // namespace platform

namespace zelvoria {

// What the player reads when no browser took a page.
inline constexpr const char* kNoBrowserAddressCopiedMessage = N_("No browser could be opened: the address is copied.");
inline constexpr const char* kNoBrowserMessage = N_("No browser could be opened for this page.");

// Opens a web page for the player. When no browser could open it the player is told so in the
// message window, and the address waits on the clipboard to be pasted into a browser by hand.
// The verdict arrives on the main thread, and only while `owner` (the screen or panel that asked)
// still exists.
void OpenPageForThePlayer(const engine::Component& owner, platform::ISystemBrowser* browser,
                          platform::IClipboard* clipboard, const std::string& url);

} // namespace zelvoria
