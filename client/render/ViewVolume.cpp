/*
 * Culls spheres against six planes taken from a view-projection matrix, with box bounds first
 * wrapped in a sphere. Set must run before the tests mean anything: the zeroed default planes
 * reject nothing.
 */
#include "client/render/ViewVolume.h"

namespace client {

void ViewVolume::Set(const glm::mat4& m) {
    // Each clip-space bound (-w <= x, y, z <= w) as a plane in world space.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // With unit normals, the dot product in SeesSphere is a distance in world units, comparable
    // with a radius.
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
}

bool ViewVolume::SeesSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes) {
        // One plane with the whole sphere behind it is enough to reject. A sphere just outside a
        // corner may still pass, which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

bool ViewVolume::Sees(const glm::mat4& world, glm::vec3 boundsMin, glm::vec3 boundsMax, float reach) const {
    const glm::vec3 centre = glm::vec3(world * glm::vec4((boundsMin + boundsMax) * 0.5f, 1.0f));
    const glm::vec3 half = (boundsMax - boundsMin) * 0.5f;
    // The largest axis scale keeps the sphere around the box when the scale is uneven.
    const float scale =
        glm::max(glm::length(glm::vec3(world[0])),
                 glm::max(glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))));
    return SeesSphere(centre, glm::length(half) * scale * reach);
}

}  // namespace client
