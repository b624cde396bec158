#include "menus/HowToPlayPanel.h"

#include "engine/GameObject.h"

namespace zelvoria {

void HowToPlayPanel::Start() {
    if (_videoPlayer) {
        _videoPlayer->Play();
    }
}

void HowToPlayPanel::OnPointerClick(const engine::PointerEventData&) { Close(); }

bool HowToPlayPanel::TakeBackKey() {
    Close();
    return true;
}

void HowToPlayPanel::Close() { engine::Destroy(gameObject()); }

void PanelLauncher::Start() {
    if (_openAtFirstActivation) {
        Open();
    }
}

void PanelLauncher::OnEnable() {
    if (_openWhenShown) {
        // After the activation that is under way, not inside it.
        Invoke(&PanelLauncher::Open, 0);
    }
}

void PanelLauncher::OnDisable() {
    CancelInvoke(&PanelLauncher::Open);
    Close();
}

void PanelLauncher::Open() {
    if (IsOpen() || !_panelTemplate) {
        return;
    }
    _open = engine::Instantiate(_panelTemplate.get(), gameObject());
    _open->SetActive(true);
}

void PanelLauncher::Close() {
    if (engine::GameObject* open = _open.get()) {
        engine::Destroy(open);
    }
    _open = nullptr;
}

} // namespace zelvoria
