#pragma once

#include <span>

#include <glm/glm.hpp>

#include "client/anim/FigurePose.h"
#include "client/models/Model.h"

namespace client {

// Turns a pose into one matrix per figure bone: model space to world, each part turned about its
// joint. Legs hang from the root, arms from the body, so a leaning body carries its arms.
class FigureRig {
public:
    static void Bones(const glm::mat4& world, const Model& model, const FigurePose& pose,
                      std::span<glm::mat4, kBoneCount> out);

    // The matrix that turns a part by Euler degrees about its joint.
    static glm::mat4 AboutJoint(glm::vec3 joint, glm::vec3 eulerDegrees);
};

}  // namespace client
