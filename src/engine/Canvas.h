#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;

enum class ScreenMatchMode {
    // Scale between matching the width (0) and the height (1), in log space.
    MatchWidthOrHeight,
    // The largest scale at which the whole reference resolution still fits the window: a layout
    // made in reference units always fits, and the canvas grows along the spare direction.
    Expand,
    // The smallest scale at which the reference resolution covers the window.
    Shrink,
};

// The root of a user interface. On a root object it covers the window; its size in canvas units
// follows the window through the reference resolution, and drawing scales canvas units to window
// pixels, so text is laid out in units but drawn sharp. Roots without a Canvas use the default
// settings.
class Canvas final : public Component {
public:
    Vector2 referenceResolution{540, 960};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
    // Roots are drawn in this order (stable among equals); higher is on top.
    int sortingOrder = 0;

    // Window pixels per canvas unit for these settings (none: the defaults) at the current window.
    [[nodiscard]] static float ScaleFactorFor(const Canvas* settings);
    [[nodiscard]] static Vector2 SizeFor(const Canvas* settings);
    [[nodiscard]] static const Canvas* SettingsOf(const GameObject* root);
    [[nodiscard]] float scaleFactor() const { return ScaleFactorFor(this); }

    // World point of the tree `anyNode` belongs to → window pixel (origin top-left, y down).
    [[nodiscard]] static Vector2 WorldToScreenPoint(const RectTransform& anyNode, Vector2 world);
    [[nodiscard]] static Vector2 ScreenToWorldPoint(const RectTransform& anyNode, Vector2 screen);

    // Applies layout groups and slider fills now instead of at the next drawing.
    static void ForceUpdateCanvases();
};

} // namespace engine
