#include "menus/PanelDisplayMessageWindow.h"

#include "audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "shell/GameManager.h"

namespace zelvoria {

void PanelDisplayMessageWindow::DisplayMessage(const std::string& message) {
    engine::Text* label = _textMessage.get();
    if (label == nullptr) {
        return;
    }
    if (!_errorMessageSound.empty()) {
        AudioManager::Play(_errorMessageSound);
    }
    gameObject()->SetActive(true);
    label->gameObject()->SetActive(true);
    label->text = message;
    const float duration =
        GameManager::instance != nullptr ? GameManager::instance->GetPanelDisplayMessageWindowShowDuration() : 3.0f;
    Invoke(&PanelDisplayMessageWindow::HidePanel, duration);
}

void PanelDisplayMessageWindow::Awake() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void PanelDisplayMessageWindow::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

bool PanelDisplayMessageWindow::IsModalOverlayShown() const { return gameObject()->IsActiveInHierarchy(); }

void PanelDisplayMessageWindow::OnModalOverlayBackPressed() {
    CancelInvoke(&PanelDisplayMessageWindow::HidePanel);
    HidePanel();
}

void PanelDisplayMessageWindow::HidePanel() {
    if (!_errorMessageSound.empty()) {
        AudioManager::Stop(_errorMessageSound);
    }
    gameObject()->SetActive(false);
}

} // namespace zelvoria
