#include "menus/ToastPresenter.h"

#include "engine/Log.h"
#include "engine/Text.h"

namespace zelvoria {

void ToastPresenter::ShowToast(const std::string& text) {
    if (!_toastTemplate) {
        return;
    }
    RemoveToast();
    _shown = engine::Instantiate(_toastTemplate.get(), gameObject());
    if (auto* label = _shown->GetComponentInChildren<engine::Text>(true)) {
        label->text = text;
    }
    _shown->SetActive(true);
    engine::Log::Info("Toast: " + text);
    Invoke(&ToastPresenter::RemoveToast, _lifetime);
}

void ToastPresenter::RemoveToast() {
    CancelInvoke(&ToastPresenter::RemoveToast);
    if (engine::GameObject* shown = _shown.get()) {
        engine::Destroy(shown);
    }
    _shown = nullptr;
}

} // namespace zelvoria
