#pragma once

#include "engine/Graphic.h"
#include "engine/Render.h"

namespace engine {

// A picture (or, without a sprite, a solid rectangle of its colour) filling the rectangle; with
// preserveAspect the picture keeps its proportions inside the rectangle, centred.
// A Sliced image draws its sprite in nine parts: the corners at the picture's own scale, the edges
// stretched along their length and the middle both ways, so rounded corners stay round however large
// the rectangle. A rectangle smaller than the two borders shrinks them alike to fit. A sprite without a
// border is drawn as Simple.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced };

    SpritePtr sprite;
    Type type = Type::Simple;
    bool preserveAspect = false; // Simple only

    void SetNativeSize();
};

} // namespace engine
