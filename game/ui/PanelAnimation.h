#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// Scales a panel in when it opens and out when it closes. Times, easings and scales are authored
// by the screen's builder; the values here only keep an unauthored panel from misbehaving.
class PanelAnimation : public engine::Component {
public:
    // The part that scales; Open fills it with this component's own object when left empty.
    engine::Ref<engine::SceneObject> panel;
    float openTime = 0.0f;
    engine::Ease openEase = engine::Ease::Linear;
    glm::vec3 openScale{1.0f};
    float closeTime = 0.0f;
    engine::Ease closeEase = engine::Ease::Linear;
    glm::vec3 closeScale{1.0f};

    void Open();
    void Close();
    // action runs when the panel has scaled out, before this component's object is hidden.
    void Close(std::function<void()> action);

private:
    engine::SceneObject& Panel();

    // The running open or close: a new one replaces it, so that a close cut short by an open cannot
    // hide the panel that was just opened.
    engine::Tween scaling;
};
