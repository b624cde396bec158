#pragma once

#include "engine/Vector2.h"

namespace engine {

class GameObject;

// One pointer event as a handler sees it.
struct PointerEventData {
    Vector2 position;                            // window pixels, origin top-left
    GameObject* pointerCurrentRaycast = nullptr; // the raycast target under the pointer, if any
    GameObject* pointerPress = nullptr;          // the object that took the press
};

} // namespace engine
