/*
 * Sends real and scripted clicks through the same check before the listeners are invoked.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // Starts at the button's own object, so a CanvasGroup beside it counts as well as those on its
    // ancestors; one enabled, non-interactable group is enough to block.
    for (const GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        if ((object->kinds() & kKindCanvasGroup) == 0) {
            continue;
        }
        const CanvasGroup* group = object->GetComponent<CanvasGroup>();
        if (group != nullptr && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace engine
