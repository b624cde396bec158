#pragma once

#include "engine/Component.h"
#include "engine/Render.h"
#include "engine/Vector2.h"

namespace zelvoria {

// Where a rectangle sits in its parent, as a rect transform holds it.
struct RectPlacement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 anchoredPosition{0, 0};
    engine::Vector2 sizeDelta{100, 100};
    // A picture drawn for this size (rounded corners keep their radius); none keeps the image's.
    engine::SpritePtr sprite;
};

// Lays its object out one way in a tall window and another in a wide one (the shape
// DisplayUtil::IsWideLayout names), for a screen that keeps its state across a change of shape
// instead of handing over to a twin. Applied when the object shows and on every frame, so a
// resized window is followed at once.
class WindowShapeLayout : public engine::Component {
public:
    RectPlacement tall;
    RectPlacement wide;

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

    void Apply();
};

} // namespace zelvoria
