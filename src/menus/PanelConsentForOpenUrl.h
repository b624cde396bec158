#pragma once

#include <string>

#include "engine/Ref.h"
#include "shell/IConsentPanel.h"
#include "shell/IModalOverlay.h"

namespace engine {
class Text;
}
namespace platform {
class IClipboard;
class ISystemBrowser;
} // namespace platform

namespace zelvoria {

class GameConfiguration;
class IPanelConsentForOpenUrlCallbackHandler;

// Names a web page and opens it in the system browser only when the player confirms. While it is
// up the back key is its own: it closes the panel, silently, and the screen that opened it is told.
class PanelConsentForOpenUrl : public IConsentPanel, public IModalOverlay {
public:
    engine::Ref<GameConfiguration> gameConfiguration;
    engine::Ref<engine::Text> _textUrlDescription;
    platform::ISystemBrowser* browser = nullptr; // set by the scene
    platform::IClipboard* clipboard = nullptr;   // set by the scene; none: nothing is copied

    void DisplayPanel(const std::string& urlDescription, const std::string& urlToOpen,
                      IPanelConsentForOpenUrlCallbackHandler* handler) override;
    // Confirm button: opens the page, then hides the panel. No sound. Without a browser to open
    // it, the message window says so and the address is copied.
    void OnOpenUrlClicked();
    // Close button: the back sound, then hides the panel.
    void OnCloseClicked();
    // Closes and tells the handler.
    void HidePanel();
    // Closes without telling the handler; the main menu's back key restores its own buttons.
    void ClosePanel() override;
    [[nodiscard]] bool IsPanelDisplaying() const override { return _panelDisplaying; }
    // The screen told of the close is `to` from now on, if it was `from`: a screen's twin took
    // its place under the panel.
    void ReplaceCallbackHandler(const IPanelConsentForOpenUrlCallbackHandler* from,
                                IPanelConsentForOpenUrlCallbackHandler* to);

    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] bool IsModalOverlayShown() const override { return _panelDisplaying; }
    [[nodiscard]] ModalOverlayLayer GetModalOverlayLayer() const override { return ModalOverlayLayer::ConsentPanel; }
    [[nodiscard]] engine::GameObject* GetModalOverlayObject() const override { return gameObject(); }
    void OnModalOverlayBackPressed() override { HidePanel(); }

private:
    std::string _urlToOpen;
    // The handler stays remembered after the panel closes, until the next DisplayPanel.
    IPanelConsentForOpenUrlCallbackHandler* _callbackHandler = nullptr;
    bool _panelDisplaying = false;
};

} // namespace zelvoria
