#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// Keeps a health bar level: it turns with its holder around the vertical axis but never tilts, so a
// unit leaning into a blow or falling does not tip its bar away from the camera.
class HPBar : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hpbar;

protected:
    void Update() override;

private:
    // The last pose found already level. Levelling is a pure function of the bar's own and its
    // parent's rotation, so while both stay exactly as they were there is nothing to redo; most
    // frames nobody turns.
    struct Pose {
        glm::quat local;
        glm::quat parent;
        bool operator==(const Pose&) const;
    };
    static Pose PoseOf(const engine::Transform& bar);
    Pose level{};
    bool knownLevel = false;
};
