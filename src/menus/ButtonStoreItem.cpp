/*
 * Switches a store item between its amount, its applied mark and its wait animation, enabling the
 * button only along with the amount.
 */
#include "menus/ButtonStoreItem.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace zelvoria {

namespace {
// Takes either a GameObject, switched directly, or a component, switched through the object that
// owns it; an empty reference is skipped.
template <class T>
void SetShown(const engine::Ref<T>& target, bool shown) {
    if (T* object = target.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            object->SetActive(shown);
        } else {
            object->gameObject()->SetActive(shown);
        }
    }
}
} // namespace

void ButtonStoreItem::SetApplied(bool applied) {
    SetShown(_textAmount, !applied);
    SetButtonEnabled(!applied);
    SetShown(_imageApplied, applied);
}

// Writes the same amount and button as SetApplied, so the later call wins. End the wait before
// SetApplied(true), or the amount and the button come back beside the mark.
void ButtonStoreItem::ShowPleaseWaitAnimation(bool show) {
    SetShown(_textAmount, !show);
    SetButtonEnabled(!show);
    SetShown(_imagePleaseWait, show);
}

void ButtonStoreItem::SetButtonEnabled(bool enabled) {
    if (auto* button = GetComponent<engine::Button>()) {
        button->SetEnabled(enabled);
    }
}

bool ButtonStoreItem::IsButtonEnabled() const {
    const auto* button = GetComponent<engine::Button>();
    return button != nullptr && button->enabled();
}

} // namespace zelvoria
