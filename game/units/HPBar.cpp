/*
 * Rebuilds the bar's world rotation each frame from its y angle alone, dropping any tilt.
 */
#include "game/units/HPBar.h"

#include "engine/scene/Transform.h"

void HPBar::Update() {
    auto* bar = hpbar.Get();
    if (!bar) return;
    const float heading = bar->transform().EulerAngles().y;
    bar->transform().SetRotation(engine::Transform::Euler({0.0f, heading, 0.0f}));
}
