/*
 * Runs a tutorial panel that lives as a short-lived copy, and the launcher that creates and
 * destroys it. The panel destroys its own object when dismissed, so the launcher judges whether
 * one is open by its reference alone. Start and OnEnable can both ask for the first showing; the
 * shared due flag lets just one of them open it.
 */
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

void PanelLauncher::Start() { OpenFirstStartShowing(); }

void PanelLauncher::OnEnable() {
    // After the activation that is under way, not inside it.
    if (_openWhenShown) {
        Invoke(&PanelLauncher::Open, 0);
    }
    if (_firstStartShowing && _firstStartShowing->due) {
        Invoke(&PanelLauncher::OpenFirstStartShowing, 0);
    }
}

void PanelLauncher::OnDisable() {
    // A pending open must not fire once this object is hidden.
    CancelInvoke(&PanelLauncher::Open);
    CancelInvoke(&PanelLauncher::OpenFirstStartShowing);
    // Tested before Close(), which clears both the reference and the flag read here.
    if (IsOpen() && _openIsFirstStartShowing && _firstStartShowing) {
        _firstStartShowing->due = true;
    }
    Close();
}

void PanelLauncher::OpenFirstStartShowing() {
    if (!_firstStartShowing || !_firstStartShowing->due || IsOpen()) {
        return;
    }
    _firstStartShowing->due = false;
    Open();
    // Stays false if Open() had no template to copy.
    _openIsFirstStartShowing = IsOpen();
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
    _openIsFirstStartShowing = false;
}

} // namespace zelvoria
