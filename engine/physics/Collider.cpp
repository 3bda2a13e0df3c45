/*
 * Adds a collider to its scene's physics when it is enabled and removes it when disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace engine {

void Collider::OnEnable() {
    scene().physics().Register(*this);
}

void Collider::OnDisable() {
    scene().physics().Unregister(*this);
}

}  // namespace engine
