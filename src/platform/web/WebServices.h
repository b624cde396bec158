#pragma once
// The browser's share sheet, page opener and clipboard, behind the game's interfaces. Main thread only.

#include "platform/browser/ISystemBrowser.h"
#include "platform/share/IClipboard.h"
#include "platform/share/IShareSheet.h"

namespace platform::web {

// The Web Share API with the board's picture as a PNG file, the text and the link (the phone's own
// share sheet); where the browser has none, the text and link go on the clipboard and the picture is
// downloaded.
class WebShareSheet final : public IShareSheet {
public:
    void Share(const ShareContent& content, ShareCompletion onCompleted) override;
};

// A new browsing context with window.open, kept from reaching back into the game's page (noopener).
class WebSystemBrowser final : public ISystemBrowser {
public:
    using ISystemBrowser::OpenUrl;
    bool OpenUrl(const std::string& url, OpenUrlReport report) override;
};

class WebClipboard final : public IClipboard {
public:
    [[nodiscard]] bool SetText(const std::string& text, std::string& why) override;
};

} // namespace platform::web
