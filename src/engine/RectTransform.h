#pragma once

#include <array>
#include <string_view>

#include "engine/Affine2D.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;

// Where an object sits in its parent's rectangle, in canvas units with y upwards. The size is
// (anchorMax − anchorMin) × parent size + sizeDelta; the pivot point sits at the anchor
// reference point plus anchoredPosition; rotation (degrees, anticlockwise) and scale turn about
// the pivot. A root object's parent rectangle is the whole canvas, with its lower-left corner
// at the world origin, so world coordinates are canvas units from the canvas's lower-left corner.
// A root object with a Canvas always covers the canvas.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0; // degrees about the axis facing the viewer, anticlockwise

    // The rectangle in the object's own space: the pivot is at the origin.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 RectSize() const;
    [[nodiscard]] Vector2 ParentSize() const;
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);

    [[nodiscard]] Affine2D LocalMatrix() const;
    [[nodiscard]] Affine2D WorldMatrix() const;
    [[nodiscard]] Affine2D ParentWorldMatrix() const;

    // World position of the pivot point (z is carried as 0: the engine is flat).
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    // Pivot position in the parent's space, relative to the parent's pivot.
    [[nodiscard]] Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    // World rotation in degrees (the sum of the local rotations up the chain).
    [[nodiscard]] float rotation() const;
    void SetRotation(float worldDegrees);
    [[nodiscard]] Vector3 eulerAngles() const { return {0, 0, rotation()}; }
    [[nodiscard]] Vector3 localEulerAngles() const { return {0, 0, localRotation}; }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector2 TransformPoint(Vector2 localPoint) const;
    [[nodiscard]] Vector2 InverseTransformPoint(Vector2 worldPoint) const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    [[nodiscard]] std::array<Vector2, 4> GetWorldCorners() const;
    [[nodiscard]] Vector2 WorldCenter() const;

    [[nodiscard]] RectTransform* parent() const;
    [[nodiscard]] int childCount() const;
    [[nodiscard]] RectTransform* GetChild(int index) const;
    [[nodiscard]] RectTransform* Find(std::string_view path) const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);
    [[nodiscard]] int GetSiblingIndex() const;
    // The Canvas of this object's root, or none when the root has no Canvas.
    [[nodiscard]] Canvas* rootCanvas() const;

    // The parent-space placement of a rectangle of this transform's values in a parent of
    // `parentSize` whose pivot is `parentPivot` (shared with the drawing walk).
    [[nodiscard]] Vector2 RectSizeIn(Vector2 parentSize) const;
    [[nodiscard]] Affine2D LocalMatrixIn(Vector2 parentSize, Vector2 parentPivot) const;

private:
    struct Chain {
        Affine2D world;
        Vector2 size;
        Affine2D parentWorld;
        Vector2 parentSize;
        Vector2 parentPivot;
    };
    [[nodiscard]] Chain ComputeChain() const;
    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Vector2 PivotOffsetIn(Vector2 parentSize, Vector2 parentPivot) const;
};

} // namespace engine
