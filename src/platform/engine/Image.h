#pragma once

#include "platform/engine/Graphic.h"
#include "platform/engine/Render.h"

namespace engine {

// A picture (or, without a sprite, a solid rectangle of its colour) filling the rectangle; with
// preserveAspect the picture keeps its proportions inside the rectangle, centred.
class Image final : public Graphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;

    void SetNativeSize();
};

} // namespace engine
