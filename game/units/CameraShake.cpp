#include "game/units/CameraShake.h"

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

void CameraShake::Start() {
    originalPos = transform().LocalPosition();
}

void CameraShake::Update() {
    if (shakeDuration > 0.0f) {
        transform().SetLocalPosition(originalPos + scene().random().InsideUnitSphere() * shakeAmount);
        shakeDuration -= scene().clock().DeltaTime() * decreaseFactor;
        return;
    }
    // Held in place while still, so nothing else can leave the object displaced.
    shakeDuration = 0.0f;
    transform().SetLocalPosition(originalPos);
}
