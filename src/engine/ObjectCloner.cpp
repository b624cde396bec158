/*
 * Copies one object, then its components, then its children by recursion, so a parent's components
 * enter `created` before those of its children. Each copy is reported to the current CloneContext
 * as it is made, and ownership passes up through the returned unique_ptr.
 */
#include "engine/ObjectCloner.h"

#include "engine/CloneContext.h"
#include "engine/Component.h"
#include "engine/ComponentKinds.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

std::unique_ptr<GameObject> ObjectCloner::CopyTree(const GameObject& original, std::vector<Component*>& created) {
    // Precondition: a CloneContext is current, and stays so through the recursive calls.
    CloneContext& context = *CloneContext::Current();
    auto copy = std::make_unique<GameObject>(GameObject::Key{}, original._name);
    copy->_activeSelf = original._activeSelf;
    context.MapObject(&original, copy.get());
    for (const auto& component : original._components) {
        // Destroyed components and those without a cloner are left out silently; a cloner that
        // returns null is logged instead.
        if (component->_destroyed || component->_cloner == nullptr) {
            continue;
        }
        std::unique_ptr<Component> componentCopy = component->_cloner(*component);
        if (!componentCopy) {
            Log::Error("A component of '" + original._name + "' cannot be copied: it is left out of the clone");
            continue;
        }
        componentCopy->_gameObject = copy.get();
        copy->_kinds |= componentCopy->_kinds;
        if ((componentCopy->_kinds & kKindTransform) != 0) {
            copy->_transform = static_cast<RectTransform*>(componentCopy.get());
        }
        context.MapObject(component.get(), componentCopy.get());
        // The raw pointer stays valid after the move below, which hands over ownership without
        // moving the component itself.
        created.push_back(componentCopy.get());
        copy->_components.push_back(std::move(componentCopy));
    }
    for (const auto& child : original._children) {
        if (child->_destroying) {
            continue;
        }
        std::unique_ptr<GameObject> childCopy = CopyTree(*child, created);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace engine
