#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/IToastPresenter.h"

namespace zelvoria {

// Shows a toast as a copy of its template under its own object, with the text set: the copy's
// ObjectShowHideAnimation fades it in, holds it and fades it out; the copy is removed after
// `_lifetime`. A new toast replaces one still showing. It stands where it hides none of the words
// and buttons of the screen under it, following that screen while it shows.
class ToastPresenter : public IToastPresenter {
public:
    // Scene-set.
    engine::Ref<engine::GameObject> _toastTemplate; // an image with the fading component and a text
    float _lifetime = 3.5f;                         // seconds: longer than the fade in, hold and out

    void ShowToast(const std::string& text) override;
    [[nodiscard]] engine::GameObject* GetShownToast() const { return _shown.get(); }
    void Update() override;
    // It follows the screen under it; the toast's own fades run as tweens.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

private:
    void RemoveToast();
    void KeepClear();

    engine::Ref<engine::GameObject> _shown;
};

} // namespace zelvoria
