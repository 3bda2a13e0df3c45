/*
 * Fills and shows a power's info panel, popping its picture from half to full size. Calling Open
 * on a panel already showing restarts the pop and replaces its texts.
 */
#include "game/ui/PowerUIPanel.h"

#include "engine/tween/Tweens.h"

void PowerUIPanel::Open(const std::string& text, const std::string& sprite, const std::string& title) {
    if (auto* shown = panel.Get()) shown->SetActive(true);
    if (auto* image = powerImage.Get()) {
        engine::Tweens::Kill(*image);
        image->transform().SetLocalScale(glm::vec3(0.5f));
        engine::Tweens::ScaleTo(image->transform(), 1.0f, kPopSeconds);
    }
    if (auto* info = powerInfo.Get()) info->text = text;
    if (auto* picture = powerSprite.Get()) picture->sprite = sprite;
    if (auto* name = powerTitle.Get()) name->text = title;
}

void PowerUIPanel::Reset() {
    if (auto* image = powerImage.Get()) {
        // Without this a pop cut short would go on changing the scale after it is set back to 1.
        engine::Tweens::Kill(*image);
        image->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void PowerUIPanel::Close() {
    Reset();
    if (auto* shown = panel.Get()) shown->SetActive(false);
}

bool PowerUIPanel::IsOpen() const {
    const auto* shown = panel.Get();
    return shown && shown->ActiveSelf();
}
