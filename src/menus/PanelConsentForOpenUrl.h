#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "shell/IConsentPanel.h"

namespace engine {
class Text;
}
namespace platform {
class ISystemBrowser;
}

namespace zelvoria {

class GameConfiguration;
class IPanelConsentForOpenUrlCallbackHandler;

// Names a web page and opens it in the system browser only when the player confirms.
class PanelConsentForOpenUrl : public IConsentPanel {
public:
    engine::Ref<GameConfiguration> gameConfiguration;
    engine::Ref<engine::Text> _textUrlDescription;
    platform::ISystemBrowser* browser = nullptr; // set by the scene

    void DisplayPanel(const std::string& urlDescription, const std::string& urlToOpen,
                      IPanelConsentForOpenUrlCallbackHandler* handler) override;
    // Confirm button: opens the page, then hides the panel. No sound.
    void OnOpenUrlClicked();
    // Close button: the back sound, then hides the panel.
    void OnCloseClicked();
    // Closes and tells the handler.
    void HidePanel();
    // Closes without telling the handler; the main menu's back key restores its own buttons.
    void ClosePanel() override;
    [[nodiscard]] bool IsPanelDisplaying() const override { return _panelDisplaying; }

private:
    std::string _urlToOpen;
    // The handler stays remembered after the panel closes, until the next DisplayPanel.
    IPanelConsentForOpenUrlCallbackHandler* _callbackHandler = nullptr;
    bool _panelDisplaying = false;
};

} // namespace zelvoria
