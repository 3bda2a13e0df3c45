#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

// Shatters a unit into pieces of its side's colour that drop, shrink and vanish with the effect.
// Each part carries a MeshRenderer and a DebrisBody.
class DieEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> parts;
    std::array<glm::vec4, 2> colors{glm::vec4(1.0f), glm::vec4(1.0f)};  // per side

    // Plays once and then destroys the effect's object; side is 0 (player) or 1 (opponent).
    void PlayEffect(int id);

private:
    engine::Routine PlayRoutine(int id);
    void PaintAndShow(glm::vec4 color);
    void SetGravity(bool on);
    void ShrinkParts();
};
