#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace testsupport {

// The fixed step of a fresh clock, for tables of cases written before any scene exists.
float DefaultStep();
// Runs `frames` frames of `scene` at its clock's fixed step, as the game loop does.
void TickFrames(engine::Scene& scene, int frames);
// A finger's tap at the centre of a UI element on the screen: down for a frame, up for a frame.
void TapCentre(engine::Scene& scene, const engine::SceneObject& element);

}  // namespace testsupport
