#pragma once

#include <string>

#include "platform/share/IShareSheet.h"
#include "shell/GameCanvasController.h"

namespace platform {
class IClipboard;
class ISystemBrowser;
} // namespace platform

namespace zelvoria {

// Shares the game's link and opens the studio's pages on the two video services.
class AboutMenu : public GameCanvasController {
public:
    platform::ISystemBrowser* browser = nullptr; // set by the scene
    platform::IClipboard* clipboard = nullptr;   // set by the scene; none: nothing is copied

    void OnBeforeActivateCanvas() override { AdjustBGColor(); }
    void OnBeforeDeactivateCanvas() override {}
    // Same as Back — except while this screen's share sheet is open: the key is the sheet's then.
    void OnBackButtonPressed() override;

    // The main menu comes back without its before-activate call: its music goes on as it was.
    void OnCancelClicked();
    // The share sheet with the words and the link, no picture. Ignored while one is open.
    void OnShareAppClicked();
    void OnShareAppCompleted(platform::ShareResult result, const std::string& shareTarget);
    // Straight to the system browser: these pages need no consent panel. Without a browser to
    // open them, the message window says so and the address is copied.
    void OnTiktokAccountClicked();
    void OnYoutubeAccountClicked();
    // The studio's mark is a plain picture.
    void OnVontrellisClicked() {}

    [[nodiscard]] bool IsShareSheetOpen() const { return _shareSheetOpen; }

private:
    void OpenPage(const std::string& url);

    bool _shareSheetOpen = false;
};

} // namespace zelvoria
