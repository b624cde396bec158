#pragma once

namespace zelvoria {

// Told when the open-link consent panel closes through its own buttons.
class IPanelConsentForOpenUrlCallbackHandler {
public:
    virtual ~IPanelConsentForOpenUrlCallbackHandler() = default;
    virtual void OnPanelConsentForOpenUrlClosed() = 0;
};

} // namespace zelvoria
