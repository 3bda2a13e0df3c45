#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

// Shakes its object around the local position it started at, for `duration` seconds per Shake.
class CameraShake : public engine::Component {
public:
    float duration = 0.0f;
    float shakeDuration = 0.0f;   // shake time left
    float shakeAmount = 0.7f;     // radius of the offset, world units
    float decreaseFactor = 1.0f;  // how fast the shake time runs down; 1 is real time
    glm::vec3 originalPos{0.0f};

    void Shake() { shakeDuration = duration; }

protected:
    void Start() override;
    void Update() override;
};
