/*
 * Shows a message with an optional sound, keeps its panel clear of the screen beneath, and hides
 * it on a timer or on a back press. Awake records the rest position from which each placement is
 * worked out. Both ways of hiding end in HidePanel, which also stops the sound.
 */
#include "menus/PanelDisplayMessageWindow.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "menus/ClearSpot.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

void PanelDisplayMessageWindow::DisplayMessage(const std::string& message) {
    engine::Text* label = _textMessage.get();
    // Without a label the call does nothing: no sound, no panel and no timer.
    if (label == nullptr) {
        return;
    }
    if (!_errorMessageSound.empty()) {
        AudioManager::Play(_errorMessageSound);
    }
    gameObject()->SetActive(true);
    label->gameObject()->SetActive(true);
    label->text = message;
    KeepClearOfClosingButton();
    const float duration =
        GameManager::instance != nullptr ? GameManager::instance->GetPanelDisplayMessageWindowShowDuration() : 3.0f;
    Invoke(&PanelDisplayMessageWindow::HidePanel, duration);
}

void PanelDisplayMessageWindow::Awake() {
    _restPosition = transform()->anchoredPosition;
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void PanelDisplayMessageWindow::Update() { KeepClearOfClosingButton(); }

void PanelDisplayMessageWindow::KeepClearOfClosingButton() {
    const GameManager* manager = GameManager::instance;
    const GameCanvasController* screen = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
    // Starting from the rest position rather than the current one keeps shifts from adding up
    // frame after frame. With no manager or no active canvas, both obstacles are null.
    PlaceClearOf(*transform(), _restPosition, screen != nullptr ? screen->gameObject() : nullptr,
                 screen != nullptr ? screen->closingButton.get() : nullptr);
}

void PanelDisplayMessageWindow::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

bool PanelDisplayMessageWindow::IsModalOverlayShown() const { return gameObject()->IsActiveInHierarchy(); }

void PanelDisplayMessageWindow::OnModalOverlayBackPressed() {
    // Withdrawn first, or the timed hide would still run and could cut short a message shown after
    // this one.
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
