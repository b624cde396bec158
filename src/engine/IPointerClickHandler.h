#pragma once

#include "engine/PointerEventData.h"

namespace engine {

// The pointer went down and was released over this same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace engine
