/*
 * Toggles a key list panel with F1 and registers it with the game manager as a modal overlay for
 * as long as the component exists. Opening gives way to another overlay and sends the game screen
 * its pause key before the panel appears.
 */
#include "menus/KeysPanel.h"

#include "engine/Input.h"
#include "menus/MenuSounds.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

void KeysPanel::Awake() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->RegisterModalOverlay(*this);
    }
}

void KeysPanel::OnDestroy() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->UnregisterModalOverlay(*this);
    }
}

void KeysPanel::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F1)) {
        return;
    }
    // Tested before the overlay check: this panel is a registered overlay itself, and once shown
    // it would otherwise block the key that closes it.
    if (IsShown()) {
        OnCloseClicked();
        return;
    }
    GameManager* manager = GameManager::GetInstance();
    // An ad, a message or a question over the screen keeps the keys to itself.
    if (manager != nullptr && manager->GetShownModalOverlay() != nullptr) {
        return;
    }
    // Without a manager there is no active canvas to pause, and the panel still opens.
    if (GameCanvasController* active = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
        active != nullptr && active->canvasType == GameCanvasType::GameUI) {
        active->OnPauseKeyPressed();
    }
    PlayClickSound(gameConfiguration);
    Show();
}

void KeysPanel::Show() {
    if (engine::GameObject* panel = _panel.get()) {
        panel->SetActive(true);
    }
}

void KeysPanel::Hide() {
    if (engine::GameObject* panel = _panel.get()) {
        panel->SetActive(false);
    }
}

bool KeysPanel::IsShown() const {
    const engine::GameObject* panel = _panel.get();
    return panel != nullptr && panel->activeSelf();
}

void KeysPanel::OnCloseClicked() {
    PlayBackSound(gameConfiguration);
    Hide();
}

} // namespace zelvoria
