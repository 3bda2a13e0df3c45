#include "testsupport/Frames.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace testsupport {

float DefaultStep() {
    return engine::Clock().FixedStep();
}

void TickFrames(engine::Scene& scene, int frames) {
    for (int frame = 0; frame < frames; ++frame) scene.Tick(scene.clock().FixedStep());
}

}  // namespace testsupport
