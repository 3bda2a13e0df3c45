#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// The world is left-handed, y up, forward is local +z; Euler angles are degrees, applied z, x, then y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition = p;
        Invalidate();
    }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat q) {
        localRotation = glm::normalize(q);
        Invalidate();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s) {
        localScale = s;
        Invalidate();
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Scale in world space, ignoring any skew from rotated parents.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }

    // Turns forward towards a world point, keeping world up as up.
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = glm::vec3(0, 1, 0));
    void Rotate(glm::vec3 eulerDegrees);

    Transform* Parent() const { return parent; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children.size(); }
    Transform& Child(std::size_t index) const { return *children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    std::size_t SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    static glm::quat Euler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat q);
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

private:
    // World values are cached: colliders and the renderer read them far more often than they change.
    // A dirty transform has only dirty descendants, so marking can stop at the first dirty one.
    void Invalidate();
    void RefreshWorld() const;

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1.0f};

    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::mat4 inverseWorldMatrix{1.0f};
    mutable glm::quat worldRotation{1, 0, 0, 0};
    mutable glm::vec3 worldScale{1.0f};
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
};

}  // namespace engine
