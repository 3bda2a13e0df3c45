#include "game/authoring/DragGeometry.h"

#include <glm/glm.hpp>

#include "game/authoring/MainCamera.h"
#include "game/pieces/BlockSystem.h"

float DragGeometry::FloatHeight() {
    // Seen along the view, a point h high covers the ground h * view.z / -view.y further along +z.
    const glm::vec3 view = MainCamera::ViewDirection();
    return BlockSystem::kProjectionShift.z * -view.y / view.z;
}
