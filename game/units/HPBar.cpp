/*
 * Each frame strips pitch and roll from the bar's world rotation, keeping its heading, unless the
 * pose is the one remembered as level.
 */
#include "game/units/HPBar.h"

#include <cstring>

#include "engine/scene/Transform.h"

// Bitwise, so that a signed zero or a NaN never passes for the pose that was levelled.
bool HPBar::Pose::operator==(const Pose& other) const {
    return std::memcmp(&local, &other.local, sizeof(local)) == 0 &&
           std::memcmp(&parent, &other.parent, sizeof(parent)) == 0;
}

HPBar::Pose HPBar::PoseOf(const engine::Transform& bar) {
    const engine::Transform* parent = bar.Parent();
    return {bar.LocalRotation(), parent ? parent->Rotation() : glm::quat(1, 0, 0, 0)};
}

void HPBar::Update() {
    auto* bar = hpbar.Get();
    if (!bar) return;
    engine::Transform& transform = bar->transform();
    const Pose before = PoseOf(transform);
    if (knownLevel && before == level) return;
    const float heading = transform.EulerAngles().y;
    transform.SetRotation(engine::Transform::Euler({0.0f, heading, 0.0f}));
    const Pose after = PoseOf(transform);
    // Only a pass that changed no bit proves the pose level, so a tilted bar is corrected in one
    // frame and remembered in a later one.
    knownLevel = after == before;
    if (knownLevel) level = before;
}
