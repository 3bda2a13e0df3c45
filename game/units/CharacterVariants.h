#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/MeshRenderer.h"

// One upgrade level's model of a unit: its animation controller and the renderers that wear the
// side's colour.
class CharacterVariants : public engine::Component {
public:
    struct MeshMaterials {
        engine::Ref<engine::MeshRenderer> mesh;
        std::array<glm::vec4, 2> materials{};  // the side colour, indexed by side id
        int index = 0;                         // the renderer's material slot that shows it
    };

    engine::Ref<engine::Animator> animator;
    std::vector<MeshMaterials> meshMaterials;

    void Init();
    void ApplyMaterial(int id);
    void ChangeGray();
};
