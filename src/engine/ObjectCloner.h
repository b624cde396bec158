#pragma once

#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Copies a subtree for Instantiate: each object with its own active flag and name, each
// component through its type's copy constructor. Runs inside a CloneContext, which it tells
// which copy stands for which original. The copy is not yet part of the scene.
class ObjectCloner {
public:
    // `created` receives the copied components in creation (pre-)order.
    [[nodiscard]] static std::unique_ptr<GameObject> CopyTree(const GameObject& original,
                                                              std::vector<Component*>& created);
};

} // namespace engine
