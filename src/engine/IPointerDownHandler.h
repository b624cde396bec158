#pragma once

#include "engine/PointerEventData.h"

namespace engine {

// The pointer went down over this object: it was the topmost raycast target there, or the
// nearest ancestor of it with this handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace engine
