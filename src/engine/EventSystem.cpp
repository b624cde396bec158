/*
 * Turns a window position into a scene object and calls the pointer handlers found from there.
 * Raycasting walks the canvases and keeps the last matching node, then HandlerObject climbs from
 * that hit to the nearest object able to take the event, and Send calls its components.
 * PointerDown stores the pressed object and the click candidate, which PointerUp consumes. Both
 * are held as Ref, because handlers may destroy objects between or during these steps.
 */
#include "engine/EventSystem.h"

#include "engine/CanvasWalker.h"
#include "engine/ComponentKinds.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Guard.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/PointerEventData.h"

namespace engine {

namespace {

// The kinds mask filters out other components before the dynamic_cast is tried. A null target is
// accepted, so callers pass on a failed lookup unchecked.
template <class Handler>
void Send(GameObject* target, std::uint32_t kind, const PointerEventData& data,
          void (Handler::*method)(const PointerEventData&)) {
    if (target == nullptr) {
        return;
    }
    // Every live handler on the object hears it, in component order; one may destroy the object.
    Ref<GameObject> alive = target;
    // The Ref is tested before target is touched again, and the count is read anew each round,
    // because the handler just called may have destroyed the object or changed its components.
    for (int i = 0; alive.get() != nullptr && i < target->componentCount(); ++i) {
        Component* component = target->GetComponentAt(i);
        if ((component->kinds() & kind) == 0 || !component->isActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            Guarded("a pointer handler of '" + target->name() + "'", [&] { (handler->*method)(data); });
        }
    }
}

} // namespace

// An object's mask only says that such a component is present, so its components are checked too:
// an object whose handlers are all disabled is passed over and the climb goes on to its parent. A
// null start gives null.
GameObject* EventSystem::HandlerObject(GameObject* from, std::uint32_t kind) {
    for (GameObject* object = from; object != nullptr; object = object->parent()) {
        if ((object->kinds() & kind) == 0) {
            continue;
        }
        for (int i = 0; i < object->componentCount(); ++i) {
            const Component* component = object->GetComponentAt(i);
            if ((component->kinds() & kind) != 0 && component->isActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screen) const { return RaycastEach(std::span(&screen, 1)).front(); }

std::vector<GameObject*> EventSystem::RaycastEach(std::span<const Vector2> screens) const {
    std::vector<GameObject*> top(screens.size(), nullptr);
    CanvasWalker::Walk(_scene, [&](const CanvasNode& node) {
        if (!node.raycastable || (node.object->kinds() & kKindGraphic) == 0) {
            return;
        }
        bool target = false;
        // One enabled graphic with raycastTarget set is enough, so the loop stops at the first.
        for (int i = 0; i < node.object->componentCount() && !target; ++i) {
            const auto* graphic = dynamic_cast<const Graphic*>(node.object->GetComponentAt(i));
            target = graphic != nullptr && graphic->raycastTarget && graphic->isActiveAndEnabled();
        }
        if (!target) {
            return;
        }
        // Rather than transforming the rectangle, each pixel is taken into the node's local space,
        // where a plain Contains test holds under rotation and scale. The inverse is computed once
        // per node and shared by all pixels.
        const Affine2D toLocal = node.world.Inverse();
        const Rect rect = node.LocalRect();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (rect.Contains(toLocal.Apply(node.ToWorld(screens[i])))) {
                top[i] = node.object; // drawn later, so on top
            }
        }
    });
    return top;
}

// Down and click handlers are looked up separately, so one press can reach two objects: a
// click-only child inside a parent with a down handler counts for both. Results keep the order of
// the presses.
std::vector<bool> EventSystem::ReachAt(std::span<const std::pair<const GameObject*, Vector2>> presses) const {
    std::vector<Vector2> screens;
    screens.reserve(presses.size());
    for (const auto& press : presses) {
        screens.push_back(press.second);
    }
    const std::vector<GameObject*> hits = RaycastEach(screens);
    std::vector<bool> reached(presses.size(), false);
    for (std::size_t i = 0; i < presses.size(); ++i) {
        GameObject* hit = hits[i];
        reached[i] = hit != nullptr && (HandlerObject(hit, kKindPointerDown) == presses[i].first ||
                                        HandlerObject(hit, kKindPointerClick) == presses[i].first);
    }
    return reached;
}

void EventSystem::PointerDown(Vector2 screen) {
    GameObject* hit = Raycast(screen);
    GameObject* downTarget = HandlerObject(hit, kKindPointerDown);
    GameObject* clickTarget = HandlerObject(hit, kKindPointerClick);
    // All press state is stored before the handler runs, since that handler may destroy these
    // objects; the Refs then read as null at release.
    _pressed = downTarget != nullptr ? downTarget : clickTarget;
    _clickCandidate = clickTarget;
    _pressActive = true;
    PointerEventData data{screen, hit, _pressed.get()};
    Send(downTarget, kKindPointerDown, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::PointerUp(Vector2 screen) {
    if (!_pressActive) {
        return;
    }
    // The state is moved into locals and reset before any handler runs, so a nested PointerUp
    // returns at once and a press begun inside a handler is not wiped afterwards.
    _pressActive = false;
    const Ref<GameObject> pressed = _pressed;
    const Ref<GameObject> candidate = _clickCandidate;
    _pressed = nullptr;
    _clickCandidate = nullptr;
    const Ref<GameObject> hit = Raycast(screen);
    PointerEventData data{screen, hit.get(), pressed.get()};
    // The up event goes to the object that took the press, wherever the pointer is now, and
    // without climbing to ancestors. The click test comes after it, so an up handler that disables
    // the click handler also prevents the click.
    Send(pressed.get(), kKindPointerUp, data, &IPointerUpHandler::OnPointerUp);
    // The up handler may have destroyed what was pressed or what is under the pointer.
    if (candidate.get() != nullptr && hit.get() != nullptr &&
        HandlerObject(hit.get(), kKindPointerClick) == candidate.get()) {
        data.pointerCurrentRaycast = hit.get();
        Send(candidate.get(), kKindPointerClick, data, &IPointerClickHandler::OnPointerClick);
    }
}

} // namespace engine
