/*
 * Handles activation, layers and component ownership for one node of the tree. SetActive compares
 * the effective state before and after the change, and PropagateActivation carries a real change
 * down to components and children. Attach takes ownership of a component and then reports it to
 * the scene.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : owner(scene), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int value) {
    // Keeps the layer within 0 to 31: -1 becomes 0 and 40 becomes 31.
    layer = value < 0 ? 0 : (value > 31 ? 31 : value);
}

void SceneObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (Transform* child : trans.Children()) child->Object().SetLayerRecursively(value);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &trans; t; t = t->Parent()) {
        if (!t->Object().activeSelf) return false;
    }
    return true;
}

SceneObject* SceneObject::Parent() const {
    Transform* p = trans.Parent();
    return p ? &p->Object() : nullptr;
}

void SceneObject::SetActive(bool value) {
    if (value == activeSelf) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hooks run.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void SceneObject::PropagateActivation(bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (nowActive) {
            c.Activate();
        } else {
            c.Deactivate();
        }
        if (activeSelf != nowActive && nowActive) return;  // a hook switched us off again
    }
    for (std::size_t i = 0; i < trans.Children().size(); ++i) {
        SceneObject& child = trans.Children()[i]->Object();
        // A child switched off by its own flag was inactive before and stays so, along with its
        // subtree.
        if (child.activeSelf) child.PropagateActivation(nowActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set and the component stored before Register, which may activate it
    // immediately.
    c.owner = this;
    components.push_back(std::move(component));
    owner.Register(c);
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (Transform* child : trans.Children()) {
        if (child->Object().Name() == childName) return &child->Object();
        if (SceneObject* found = child->Object().FindChild(childName)) return found;
    }
    return nullptr;
}

}  // namespace engine
