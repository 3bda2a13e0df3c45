#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The popup that announces a newly unlocked unit type. It sits on an object that stays active, so it
// can run its opening routine while `parent` is hidden; the merge that opened it waits for callback.
class CharacterUnlockUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> parent;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> damgageText;

    // Opens the popup after 1 s; health and damage are already texts. Pressing continue hides it and
    // then calls callback.
    void Show(const std::string& sprite, const std::string& name, const std::string& health,
              const std::string& damage, std::function<void()> callback);
    void Hide();
    bool IsShowing() const;

private:
    engine::Routine ShowRoutine(std::string sprite, std::string name, std::string health, std::string damage,
                                std::function<void()> callback);
};
