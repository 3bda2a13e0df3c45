/*
 * Converts between local and world poses and keeps the parent links consistent. Setters store
 * local values and call Invalidate, which marks the subtree dirty; getters recompute the world
 * matrix and rotation on demand, parents first. World setters translate their argument into the
 * parent's space and go through the local setters, so every pose change takes the same
 * invalidation path.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;

// fmod keeps the sign, so negative remainders are shifted up: -90 gives 270 and 450 gives 90.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

glm::quat Transform::Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The clamp matters because rounding can push the sine just past 1, where asin returns NaN.
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 1.0f - kEpsilon) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, the y and z turns share one axis and only their
        // combination can be recovered. All of it goes into y: degrees (90, 50, 20) come back as
        // about (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    // A direction of almost no length cannot be normalised, so it yields the identity rotation.
    if (glm::length(forward) < kEpsilon) return glm::quat(1, 0, 0, 0);
    forward = glm::normalize(forward);
    if (glm::length(glm::cross(up, forward)) < kEpsilon) {
        // An up parallel to forward would make the cross product vanish. Looking straight up,
        // forward.z is 0, so the z axis stands in; looking along z, the x axis does.
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    // Left-handed basis: right = up x forward.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Euler(degrees));
}

void Transform::Invalidate() {
    // Set before the early return because the inverse has its own flag: a refreshed world matrix
    // may still have an outdated inverse.
    inverseDirty = true;
    if (worldDirty) return;
    worldDirty = true;
    for (Transform* child : children) child->Invalidate();
}

void Transform::RefreshWorld() const {
    if (!worldDirty) return;
    if (parent) {
        // Asking the parent for its matrix refreshes it first, so a clean transform has only clean
        // ancestors. Invalidate depends on this when it stops early.
        worldMatrix = parent->LocalToWorldMatrix() * LocalMatrix();
        worldRotation = parent->Rotation() * localRotation;
        worldScale = parent->LossyScale() * localScale;
    } else {
        worldMatrix = LocalMatrix();
        worldRotation = localRotation;
        worldScale = localScale;
    }
    worldDirty = false;
}

// Points are scaled, then rotated, then moved: with scale 2, no rotation and position x = 5, a
// point at x = 1 lands at x = 7.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return worldMatrix;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    if (inverseDirty || worldDirty) {
        inverseWorldMatrix = glm::inverse(LocalToWorldMatrix());
        inverseDirty = false;
    }
    return inverseWorldMatrix;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    RefreshWorld();
    return worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    world = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left. With the
    // parent at 90 degrees about y, a world turn of 120 stores 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    SetLocalRotation(localRotation * Euler(eulerDegrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, since the getters depend on the parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 oldScale = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // The local values are unchanged, but the cached world values still come from the old parent.
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. An axis the parent
        // scales to zero gets 0 instead of a division by zero.
        SetLocalScale(glm::vec3(parentScale.x != 0 ? oldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? oldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? oldScale.z / parentScale.z : 0));
    }
}

std::size_t Transform::SiblingIndex() const {
    if (!parent) return 0;
    return static_cast<std::size_t>(std::find(parent->children.begin(), parent->children.end(), this) -
                                    parent->children.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
