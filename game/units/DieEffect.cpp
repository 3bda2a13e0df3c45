/*
 * Runs a unit's shatter as one timed routine: paint and show the pieces, hold them for 0.2 s, let
 * them drop for 2 s, then shrink them and destroy the effect's object. Each pass over the parts
 * skips references that no longer resolve.
 */
#include "game/units/DieEffect.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "game/units/DebrisBody.h"

void DieEffect::PlayEffect(int id) {
    if (id < 0 || id >= static_cast<int>(colors.size())) {
        engine::Log::Error("DieEffect '{}': side {} has no colour (0 or 1)", object().Name(), id);
        return;
    }
    StartRoutine(PlayRoutine(id));
}

engine::Routine DieEffect::PlayRoutine(int id) {
    PaintAndShow(colors[static_cast<std::size_t>(id)]);
    co_await engine::Wait(0.2f);
    SetGravity(true);
    co_await engine::Wait(2.0f);
    // This stops only the acceleration; a piece that started at rest keeps sinking at about 2 *
    // 9.81 = 19.6 units per second.
    SetGravity(false);
    ShrinkParts();
    // Slightly longer than the 0.2 s shrink, so the tweens can finish before the object goes.
    co_await engine::Wait(0.21f);
    scene().Destroy(object());
}

void DieEffect::PaintAndShow(glm::vec4 color) {
    for (auto& part : parts) {
        auto* piece = part.Get();
        if (!piece) continue;
        if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) {
            if (renderer->materials.empty()) renderer->materials.resize(1);
            renderer->materials[0] = color;
        }
        piece->SetActive(true);
    }
}

void DieEffect::SetGravity(bool on) {
    for (auto& part : parts) {
        auto* piece = part.Get();
        if (!piece) continue;
        if (auto* body = piece->GetComponent<DebrisBody>()) body->useGravity = on;
    }
}

void DieEffect::ShrinkParts() {
    for (auto& part : parts) {
        if (auto* piece = part.Get()) engine::Tweens::ScaleTo(piece->transform(), 0.0f, 0.2f);
    }
}
