#pragma once

#include "engine/Component.h"
#include "engine/Render.h"

namespace engine {

// Something drawn in the object's rectangle. A raycast target can receive the pointer: pointer
// events go to the topmost one under the pointer, or to its nearest ancestor with a handler.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

} // namespace engine
