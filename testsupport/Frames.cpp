/*
 * Drives a scene by whole fixed-step frames, without waiting for real time. Taps and timed runs
 * both go through TickFrames, so they advance the scene's clock as well.
 */
#include "testsupport/Frames.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace testsupport {

float DefaultStep() {
    return engine::Clock().FixedStep();
}

void TickFrames(engine::Scene& scene, int frames) {
    for (int frame = 0; frame < frames; ++frame) scene.Tick(scene.clock().FixedStep());
}

void RunFor(engine::Scene& scene, float seconds) {
    // The small slack below keeps rounding in the summed steps from costing an extra frame.
    const double until = scene.clock().PreciseTime() + seconds;
    while (scene.clock().PreciseTime() < until - 1e-6) TickFrames(scene, 1);
}

// Each pointer state gets its own frame; set together, the press would be overwritten before any
// frame saw it.
void TapAt(engine::Scene& scene, glm::vec2 at) {
    scene.input().SetPointer(at, true);
    TickFrames(scene, 1);
    scene.input().SetPointer(at, false);
    TickFrames(scene, 1);
}

void TapCentre(engine::Scene& scene, const engine::SceneObject& element) {
    if (const auto* rect = element.GetComponent<engine::RectTransform>())
        TapAt(scene, engine::UiLayout::ScreenRect(*rect).Center());
}

}  // namespace testsupport
