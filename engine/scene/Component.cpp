/*
 * Turns changes of a component's flags into its lifecycle hooks and into the scene's lists of
 * pending starts and due updates. enableCalled records that OnEnable has its OnDisable still to
 * come, which keeps the two paired. Flags change before the hook runs, so a hook that calls back
 * in sees the new state.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}
Scene& Component::scene() const {
    return owner->scene();
}

bool Component::IsActiveAndEnabled() const {
    return enableCalled;
}

void Component::SetEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    // Before Awake, or on an inactive object, only the wish is kept; Activate acts on it later.
    if (!awoken || destroyRequested || !owner->ActiveInHierarchy()) return;
    if (value && !enableCalled) {
        enableCalled = true;
        RefreshUpdating();
        OnEnable();
        if (!started) scene().pendingStart.push_back(this);
    } else if (!value && enableCalled) {
        enableCalled = false;
        RefreshUpdating();
        OnDisable();
    }
}

void Component::Activate() {
    if (destroyRequested || !owner->ActiveInHierarchy()) return;
    if (!awoken) {
        if (scene().buildDepth > 0) return;  // the build scope awakens it when it closes
        awoken = true;
        Awake();
    }
    // Asked again because Awake may have disabled or destroyed this component, or deactivated its
    // object.
    if (isEnabled && !enableCalled && !destroyRequested && owner->ActiveInHierarchy()) {
        enableCalled = true;
        RefreshUpdating();
        OnEnable();
        if (!started) scene().pendingStart.push_back(this);
    }
}

void Component::Deactivate() {
    if (enableCalled) {
        enableCalled = false;
        RefreshUpdating();
        OnDisable();
    }
    scene().routines().StopOwnedBy(*this);
}

void Component::Update() {
    // Reached only when no override replaces it, or when an override calls it.
    updateIsEmpty = true;
}

void Component::RefreshUpdating() {
    const bool due = started && enableCalled && !destroyRequested && !updateIsEmpty;
    // SetUpdating inserts without looking for duplicates, so only real changes may pass.
    if (due == updating) return;
    updating = due;
    scene().SetUpdating(*this, due);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    scene().routines().StopOwnedBy(*this);
}

}  // namespace engine
