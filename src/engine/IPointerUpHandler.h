#pragma once

#include "engine/PointerEventData.h"

namespace engine {

// The pointer that went down on this object was released, wherever that happened.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace engine
