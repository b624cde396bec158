#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Scene;

// Routes the pointer to the scene. A press goes to the topmost raycast target under the pointer
// (honouring rotation and scale) or its nearest ancestor with a pointer-down handler; a click
// fires on release only if the release is over the same click handler that was under the press.
class EventSystem {
public:
    explicit EventSystem(const Scene& scene) : _scene(scene) {}

    void PointerDown(Vector2 screen);
    void PointerUp(Vector2 screen);
    // The topmost raycast target under a window pixel, or none.
    [[nodiscard]] GameObject* Raycast(Vector2 screen) const;
    // For each object and window pixel: whether a press there would go to the object's own
    // handlers (the topmost target there is the object or lies inside it with no nearer handler in
    // between). One walk of the scene for them all.
    [[nodiscard]] std::vector<bool> ReachAt(std::span<const std::pair<const GameObject*, Vector2>> presses) const;

private:
    // The topmost raycast target under each window pixel (none where there is none).
    [[nodiscard]] std::vector<GameObject*> RaycastEach(std::span<const Vector2> screens) const;
    [[nodiscard]] static GameObject* HandlerObject(GameObject* from, std::uint32_t kind);

    const Scene& _scene;
    Ref<GameObject> _pressed; // took the press (down handler, else click handler)
    Ref<GameObject> _clickCandidate;
    bool _pressActive = false;
};

} // namespace engine
