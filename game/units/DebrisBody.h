#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

// The little physics a shattered piece needs: it falls under gravity while that is on and keeps
// drifting with the speed it had once it is off. The engine's physics is queries only.
class DebrisBody : public engine::Component {
public:
    static constexpr float kGravity = -9.81f;  // world units per second squared, along y

    bool useGravity = false;
    glm::vec3 velocity{0.0f};

protected:
    void Update() override;
};
