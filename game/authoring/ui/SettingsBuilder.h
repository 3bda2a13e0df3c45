#pragma once

namespace engine {
class Scene;
}  // namespace engine

class GameSettings;
class UIManager;

// The settings popup over the level: a card with the music, sound and vibration switches in a well
// and the restart button under them, over the dimmed world, closed by its corner button. The HUD's
// settings button (which hud must have) opens and closes it. Built closed.
class SettingsBuilder {
public:
    static GameSettings& Build(engine::Scene& scene, UIManager& hud);
};
