/*
 * Carries a shot from launch to impact. Launch stores the target and the hit callback and sets the
 * flag Update waits for; Update then moves the object forward each frame until it is close enough
 * to hit or the target is gone. Both endings go through Remove.
 */
#include "game/units/Arrow.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "game/units/Character.h"

void Arrow::Launch(Character& shootTarget, std::function<void(Character&)> call) {
    target = engine::Ref<Character>(shootTarget);
    callback = std::move(call);
    canmove = true;
    // The shooter is of the other side.
    const int shooterSide = (shootTarget.id + 1) % 2;
    if (auto* effect = attackParticle[static_cast<std::size_t>(shooterSide)].Get()) effect->Play();
}

void Arrow::Update() {
    if (!canmove) return;
    Character* foe = target.Get();
    if (!foe) {
        Remove();
        return;
    }
    engine::Transform& flight = transform();
    // At speed 12, a frame of 1/60 s moves the arrow 0.2, well inside the hit distance of 1.
    flight.SetPosition(flight.Position() + flight.Forward() * (speed * scene().clock().DeltaTime()));
    if (glm::distance(flight.Position(), foe->transform().Position()) >= 1.0f) return;
    if (callback) callback(*foe);
    Remove();
}

void Arrow::Remove() {
    canmove = false;
    if (auto* impact = hitParticle.Get()) {
        // Detached before the destroy below, which would take a child effect with it.
        impact->transform().SetParent(nullptr);
        impact->object().SetActive(true);
    }
    scene().Destroy(object());
}
