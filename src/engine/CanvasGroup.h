#pragma once

#include "engine/Component.h"

namespace engine {

// Fades a whole subtree (its alpha multiplies every colour below) and can take it out of pointer
// routing or make its buttons inert.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

} // namespace engine
