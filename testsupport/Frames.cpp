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

void TapCentre(engine::Scene& scene, const engine::SceneObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 at = engine::UiLayout::ScreenRect(*rect).Center();
    scene.input().SetPointer(at, true);
    TickFrames(scene, 1);
    scene.input().SetPointer(at, false);
    TickFrames(scene, 1);
}

}  // namespace testsupport
