#pragma once

#include "platform/browser/ISystemBrowser.h"

namespace platform {

// The desktop's browser through xdg-open, started directly (no shell) so an address can never
// become a command.
class XdgSystemBrowser final : public ISystemBrowser {
public:
    bool OpenUrl(const std::string& url) override;
};

} // namespace platform
