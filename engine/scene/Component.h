#pragma once

#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class Routine;
class RoutineHandle;

// Behaviour attached to a scene object. The scene calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and enabled),
// Start (once, at the start of the first frame it is active and enabled), Update (every frame while
// active and enabled), OnDisable, and OnDestroy (once, at the end of the frame of its Destroy).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyRequested; }

    // Starts a routine owned by this component: it runs at once up to its first wait and is
    // stopped when this component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default does nothing: a component without an Update of its own leaves the scene's list of
    // components due one after its first call.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    // Brings the hooks in line with the object's state: Awake and OnEnable when it became active.
    void Activate();
    void Deactivate();
    // Keeps the scene's list of components due an Update in step with the flags below.
    void RefreshUpdating();

    SceneObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;
    bool destroyRequested = false;
    bool updating = false;
    bool updateIsEmpty = false;  // set by the default Update
    std::uint64_t creation = 0;  // the scene's count of components when this one joined
};

}  // namespace engine
