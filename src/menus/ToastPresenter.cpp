/*
 * Keeps at most one toast copy alive: showing a toast removes its predecessor, places the new copy
 * at once and schedules its removal, while each update places it again against the last active
 * screen.
 */
#include "menus/ToastPresenter.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "menus/ClearSpot.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"

namespace zelvoria {

void ToastPresenter::ShowToast(const std::string& text) {
    if (!_toastTemplate) {
        return;
    }
    // Also cancels the previous toast's pending removal, which would otherwise cut the new one
    // short.
    RemoveToast();
    _shown = engine::Instantiate(_toastTemplate.get(), gameObject());
    if (auto* label = _shown->GetComponentInChildren<engine::Text>(true)) {
        label->text = text;
    }
    _shown->SetActive(true);
    KeepClear();
    engine::Log::Info("Toast: " + text);
    Invoke(&ToastPresenter::RemoveToast, _lifetime);
}

void ToastPresenter::Update() { KeepClear(); }

void ToastPresenter::KeepClear() {
    engine::GameObject* shown = _shown.get();
    const GameManager* manager = GameManager::instance;
    const GameCanvasController* screen = manager != nullptr ? manager->GetLastActiveCanvas() : nullptr;
    if (shown == nullptr || !_toastTemplate || screen == nullptr) {
        return;
    }
    // Starts from the template's position, not the copy's current one, so a shift made in one
    // frame isn't carried into the next.
    PlaceClearOf(*shown->transform(), _toastTemplate->transform()->anchoredPosition, screen->gameObject(),
                 screen->closingButton.get());
}

void ToastPresenter::RemoveToast() {
    CancelInvoke(&ToastPresenter::RemoveToast);
    if (engine::GameObject* shown = _shown.get()) {
        engine::Destroy(shown);
    }
    _shown = nullptr;
}

} // namespace zelvoria
