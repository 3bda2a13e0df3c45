/*
 * Composes the bone matrices parent first: the root takes the world matrix and the whole-figure
 * pose, and the other parts multiply their own joint turn onto the root or the body.
 */
#include "client/anim/FigureRig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace client {

glm::mat4 FigureRig::AboutJoint(glm::vec3 joint, glm::vec3 eulerDegrees) {
    // An exact zero turn skips the quaternion and both translations.
    if (eulerDegrees == glm::vec3(0.0f)) return glm::mat4(1.0f);
    const glm::mat4 turn = glm::mat4_cast(engine::Transform::Euler(eulerDegrees));
    // Reads right to left: the joint moves to the origin, the turn happens there, and the joint
    // moves back, so the joint itself stays put.
    return glm::translate(glm::mat4(1.0f), joint) * turn * glm::translate(glm::mat4(1.0f), -joint);
}

void FigureRig::Bones(const glm::mat4& world, const Model& model, const FigurePose& pose,
                      std::span<glm::mat4, kBoneCount> out) {
    const auto& joints = model.joints;
    // The scale applies first, then the tilt, then the offset, so a tilted figure still squashes
    // along its own axes.
    const glm::mat4 root = world * glm::translate(glm::mat4(1.0f), pose.offset) *
                           AboutJoint(joints[kBoneRoot], pose.tilt) * glm::scale(glm::mat4(1.0f), pose.scale);
    const glm::mat4 body = root * AboutJoint(joints[kBoneBody], pose.body);
    out[kBoneRoot] = root;
    out[kBoneBody] = body;
    out[kBoneLegLeft] = root * AboutJoint(joints[kBoneLegLeft], {pose.legLeft, 0.0f, 0.0f});
    out[kBoneLegRight] = root * AboutJoint(joints[kBoneLegRight], {pose.legRight, 0.0f, 0.0f});
    out[kBoneArmLeft] = body * AboutJoint(joints[kBoneArmLeft], pose.armLeft);
    out[kBoneArmRight] = body * AboutJoint(joints[kBoneArmRight], pose.armRight);
}

}  // namespace client
