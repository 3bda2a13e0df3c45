#pragma once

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
};
