#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Geometry.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A shape in its object's local space that the physics queries can hit while it is enabled and
// its object active. Its layer is the object's layer.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};

    // Where the ray first enters the world-space shape grown by `inflate` (a swept sphere's radius);
    // nothing when it misses or starts inside.
    virtual std::optional<geometry::SurfaceHit> IntersectRay(const Ray& ray, float inflate) const = 0;
    // The point of the solid world-space shape nearest to `world`: `world` itself when inside.
    virtual glm::vec3 ClosestPoint(glm::vec3 world) const = 0;

    // A ball holding the whole world-space shape: queries skip far colliders with it.
    struct Bounds {
        glm::vec3 center;
        float radius;
    };
    virtual Bounds WorldBounds() const = 0;

protected:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
