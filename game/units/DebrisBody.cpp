/*
 * Steps a piece once per frame, adding gravity to its velocity before that velocity moves it.
 */
#include "game/units/DebrisBody.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

void DebrisBody::Update() {
    const float dt = scene().clock().DeltaTime();
    if (useGravity) velocity.y += kGravity * dt;
    if (velocity != glm::vec3(0.0f)) transform().SetPosition(transform().Position() + velocity * dt);
}
