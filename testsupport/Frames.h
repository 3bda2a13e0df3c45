#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace testsupport {

// The fixed step of a fresh clock, for tables of cases written before any scene exists.
float DefaultStep();
// Runs `frames` frames of `scene` at its clock's fixed step, as the game loop does.
void TickFrames(engine::Scene& scene, int frames);
// Runs whole frames until at least `seconds` of scene time have passed (a frame's rounding aside).
void RunFor(engine::Scene& scene, float seconds);
// A finger's tap at a screen point: down for a frame, up for a frame.
void TapAt(engine::Scene& scene, glm::vec2 at);
// The same at the centre of a UI element on the screen.
void TapCentre(engine::Scene& scene, const engine::SceneObject& element);

}  // namespace testsupport
