#pragma once

#include <string>

#include "engine/Component.h"

namespace zelvoria {

class IPanelConsentForOpenUrlCallbackHandler;

// The panel that asks before a web page opens (the menus' panel implements it). A component, so the
// scene can hand it over as a reference.
class IConsentPanel : public engine::Component {
public:
    virtual void DisplayPanel(const std::string& urlDescription, const std::string& urlToOpen,
                              IPanelConsentForOpenUrlCallbackHandler* handler) = 0;
    [[nodiscard]] virtual bool IsPanelDisplaying() const = 0;
    // Closes without telling the handler.
    virtual void ClosePanel() = 0;

protected:
    IConsentPanel() = default;
    IConsentPanel(const IConsentPanel&) = default;
};

} // namespace zelvoria
