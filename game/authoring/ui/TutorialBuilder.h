#pragma once

namespace engine {
class Scene;
}  // namespace engine

class MapCanvas;
class TutorialManager;
class UIManager;

// The tutorial overlay over every screen: the instruction box, the pointing hand and its line over
// the board. It takes no taps; the lesson points at the map's buttons and holds them back.
class TutorialBuilder {
public:
    static void Build(engine::Scene& scene, TutorialManager& tutorial, const MapCanvas& map,
                      const UIManager& hud);
};
