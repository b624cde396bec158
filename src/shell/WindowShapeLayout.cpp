/*
 * Copies the placement for the current window shape onto the object's rect transform, overwriting
 * whatever else set those fields.
 */
#include "shell/WindowShapeLayout.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "shell/DisplayUtil.h"

namespace zelvoria {

void WindowShapeLayout::Apply() {
    const RectPlacement& placement = DisplayUtil::IsWideLayout() ? wide : tall;
    engine::RectTransform* rect = transform();
    rect->anchorMin = placement.anchorMin;
    rect->anchorMax = placement.anchorMax;
    rect->pivot = placement.pivot;
    rect->anchoredPosition = placement.anchoredPosition;
    rect->sizeDelta = placement.sizeDelta;
    if (placement.sprite) {
        // Apply runs on every frame, so the sprite is assigned only when it differs; an object
        // without an image still gets its rectangle.
        if (auto* image = GetComponent<engine::Image>(); image != nullptr && image->sprite != placement.sprite) {
            image->sprite = placement.sprite;
        }
    }
}

} // namespace zelvoria
