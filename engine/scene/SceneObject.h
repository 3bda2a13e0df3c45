/*
 * Joins a transform, which holds the parent and child links, to the components owned by one node
 * of a scene. The component searches test each candidate through As and walk the hierarchy through
 * the transform: downwards by recursion, upwards by Parent. They hand out raw pointers while
 * ownership stays in the component list, so a result must not be used after its component is
 * destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A named node of the scene: a transform, a layer, an active flag and the components it owns.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyRequested; }

    Transform& transform() { return trans; }
    const Transform& transform() const { return trans; }
    Scene& scene() const { return owner; }
    SceneObject* Parent() const;
    std::size_t ChildCount() const { return trans.ChildCount(); }
    // An index past the last child throws std::out_of_range, since Transform::Child uses at().
    SceneObject& Child(std::size_t index) const { return trans.Child(index).Object(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties the pointer; the component itself stays at the same
        // address.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The component as a T, or null. A final T is only ever itself, so one type comparison does what
    // the dearer walk of dynamic_cast would: the UI looks its components up on every node it visits.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) {
            // Null is tested first because typeid on a dereferenced null pointer throws
            // std::bad_typeid.
            return component && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Repeated at each level, so an inactive child is skipped with its whole subtree while its
        // siblings are still searched.
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : trans.Children()) {
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Matches are appended, parent before children, and whatever out already holds is kept.
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components) {
            if (auto* t = As<T>(c.get())) out.push_back(t);
        }
        for (Transform* child : trans.Children())
            child->Object().GetComponentsInChildren(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object, so its own match wins over an ancestor's; active flags are not
        // consulted.
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Finds a descendant by name, depth first.
    SceneObject* FindChild(const std::string& childName) const;

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);

    Scene& owner;
    std::string name;
    Transform trans{*this};
    // Declared after trans, so components still held at destruction go while the transform exists.
    std::vector<std::unique_ptr<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool destroyRequested = false;
};

}  // namespace engine
