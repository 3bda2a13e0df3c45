#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace testsupport {

// The fixed step of a fresh clock, for tables of cases written before any scene exists.
float DefaultStep();
// Runs `frames` frames of `scene` at its clock's fixed step, as the game loop does.
void TickFrames(engine::Scene& scene, int frames);

}  // namespace testsupport
