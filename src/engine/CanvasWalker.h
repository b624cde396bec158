#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

// One object met by the walk, with what its ancestors make of it.
struct CanvasNode {
    GameObject* object = nullptr;
    Affine2D world;  // canvas units
    Vector2 size;    // rect size, canvas units
    float alpha = 1; // product of the CanvasGroup alphas down to here
    bool raycastable = true;
    float canvasScale = 1; // window pixels per canvas unit
    float screenHeight = 0;

    [[nodiscard]] Vector2 ToScreen(Vector2 point) const {
        return {point.x * canvasScale, screenHeight - point.y * canvasScale};
    }
    [[nodiscard]] Vector2 ToWorld(Vector2 screen) const {
        return {screen.x / canvasScale, (screenHeight - screen.y) / canvasScale};
    }
    [[nodiscard]] Rect LocalRect() const {
        const Vector2 pivot = object->transform()->pivot;
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
};

// Visits the objects active in the hierarchy in drawing order: roots by their Canvas sorting
// order (creation order among equals), each parent before its children, children in order.
// It computes each node's world map on the way down, so the whole walk is linear.
class CanvasWalker {
public:
    template <class Visit>
    static void Walk(const Scene& scene, Visit&& visit) {
        std::vector<GameObject*> roots;
        roots.reserve(scene.roots().size());
        for (const auto& root : scene.roots()) {
            roots.push_back(root.get());
        }
        std::stable_sort(roots.begin(), roots.end(),
                         [](const GameObject* a, const GameObject* b) { return SortingOrder(a) < SortingOrder(b); });
        const auto screenHeight = static_cast<float>(Screen::height());
        for (GameObject* root : roots) {
            if (!root->activeInHierarchy()) {
                continue;
            }
            const Canvas* settings = Canvas::SettingsOf(root);
            CanvasNode base;
            base.canvasScale = Canvas::ScaleFactorFor(settings);
            base.screenHeight = screenHeight;
            base.size = Canvas::SizeFor(settings);
            VisitNode(*root, base, Vector2{0, 0}, visit);
        }
    }

private:
    [[nodiscard]] static int SortingOrder(const GameObject* root) {
        const Canvas* canvas = Canvas::SettingsOf(root);
        return canvas == nullptr ? 0 : canvas->sortingOrder;
    }

    template <class Visit>
    static void VisitNode(GameObject& object, const CanvasNode& parent, Vector2 parentPivot, Visit& visit) {
        if (!object.activeSelf()) {
            return;
        }
        const RectTransform& rt = *object.transform();
        CanvasNode node = parent;
        node.object = &object;
        node.world = parent.world * rt.LocalMatrixIn(parent.size, parentPivot);
        node.size = rt.RectSizeIn(parent.size);
        if ((object.kinds() & kKindCanvasGroup) != 0) {
            for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
                if (group->enabled()) {
                    node.alpha *= group->alpha;
                    node.raycastable = node.raycastable && group->blocksRaycasts;
                }
            }
        }
        visit(static_cast<const CanvasNode&>(node));
        for (int i = 0; i < object.childCount(); ++i) {
            VisitNode(*object.GetChild(i), node, rt.pivot, visit);
        }
    }
};

} // namespace engine
