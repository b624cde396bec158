#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/IPointerClickHandler.h"

namespace engine {

// Calls its onClick listeners when clicked while interactable (and enabled, and not inside a
// CanvasGroup that is not interactable). Sounds are the listeners' business.
class Button final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    [[nodiscard]] bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& eventData) override;
    // A click from code, with the same checks as a real one.
    void Press();
};

} // namespace engine
