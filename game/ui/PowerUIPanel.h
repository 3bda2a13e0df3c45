#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The info panel a power shows while its effect runs: its picture popping in, its name and its
// instruction. It sits on an object that stays active; `panel` is what shows and hides.
class PowerUIPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> powerImage;  // pops in on every opening
    engine::Ref<engine::Text> powerInfo;
    engine::Ref<engine::Image> powerSprite;
    engine::Ref<engine::Text> powerTitle;

    static constexpr float kPopSeconds = 0.2f;

    void Open(const std::string& text, const std::string& sprite, const std::string& title = {});
    void Close();
    void Reset();
    bool IsOpen() const;
};
