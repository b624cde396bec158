/*
 * Walks the active objects depth first and lays out each one before its children, because a nested
 * grid works from the size its outer grid gave it. An inactive object ends the walk for its whole
 * branch.
 */
#include "engine/LayoutPass.h"

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Scene.h"
#include "engine/Slider.h"

namespace engine {

namespace {
void ApplyTo(GameObject& object) {
    if (!object.activeSelf()) {
        return;
    }
    // The kind bits spare objects without a grid the component lookup.
    if ((object.kinds() & kKindLayout) != 0) {
        for (GridLayoutGroup* grid : object.GetComponents<GridLayoutGroup>()) {
            if (grid->enabled()) {
                grid->SetLayout();
            }
        }
    }
    if ((object.kinds() & kKindSlider) != 0) {
        for (Slider* slider : object.GetComponents<Slider>()) {
            slider->UpdateVisuals();
        }
    }
    for (int i = 0; i < object.childCount(); ++i) {
        ApplyTo(*object.GetChild(i));
    }
}
} // namespace

void LayoutPass::Apply(const Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (root->activeInHierarchy()) {
            ApplyTo(*root);
        }
    }
}

} // namespace engine
