/*
 * Shows a page's description and opens its address once the player confirms. DisplayPanel stores
 * the address and the handler, and the buttons end in HidePanel, which closes the panel and then
 * tells the handler. Registration as a modal overlay lasts from Awake to OnDestroy, whether or not
 * the panel is shown.
 */
#include "menus/PanelConsentForOpenUrl.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "menus/PageOpener.h"
#include "shell/ConfigurationPart.h"
#include "shell/GameManager.h"
#include "shell/IPanelConsentForOpenUrlCallbackHandler.h"
#include "shell/configuration/MenuSoundsConfiguration.h"

namespace zelvoria {

void PanelConsentForOpenUrl::Awake() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void PanelConsentForOpenUrl::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

void PanelConsentForOpenUrl::DisplayPanel(const std::string& urlDescription, const std::string& urlToOpen,
                                          IPanelConsentForOpenUrlCallbackHandler* handler) {
    engine::Text* description = _textUrlDescription.get();
    if (description == nullptr) {
        return;
    }
    _panelDisplaying = true;
    gameObject()->SetActive(true);
    description->text = urlDescription;
    _urlToOpen = urlToOpen;
    _callbackHandler = handler;
}

void PanelConsentForOpenUrl::ReplaceCallbackHandler(const IPanelConsentForOpenUrlCallbackHandler* from,
                                                    IPanelConsentForOpenUrlCallbackHandler* to) {
    // A handler other than `from` belongs to another opener and is left in place.
    if (_callbackHandler == from) {
        _callbackHandler = to;
    }
}

void PanelConsentForOpenUrl::OnOpenUrlClicked() {
    // The panel itself is the owner for the late answer. Hiding it only deactivates its object, so
    // the message can still be shown afterwards.
    OpenPageForThePlayer(*this, browser, clipboard, _urlToOpen);
    HidePanel();
}

void PanelConsentForOpenUrl::OnCloseClicked() {
    if (const auto* configuration = ConfigurationPart<MenuSoundsConfiguration>(gameConfiguration);
        configuration != nullptr && !configuration->buttonBackClickedSound.empty()) {
        AudioManager::Play(configuration->buttonBackClickedSound);
    }
    HidePanel();
}

void PanelConsentForOpenUrl::HidePanel() {
    // Closed before the handler is told, so a handler that asks IsPanelDisplaying gets false.
    ClosePanel();
    if (_callbackHandler != nullptr) {
        _callbackHandler->OnPanelConsentForOpenUrlClosed();
    }
}

void PanelConsentForOpenUrl::ClosePanel() {
    _panelDisplaying = false;
    gameObject()->SetActive(false);
}

} // namespace zelvoria
