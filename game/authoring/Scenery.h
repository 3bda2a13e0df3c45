#pragma once

class GameContent;

namespace engine {
class Scene;
}  // namespace engine

// Trees and boulders on the meadow around the largest field of the content, built once with the
// scene: they frame every level's field, so no level start pays for them.
class Scenery {
public:
    static void Build(engine::Scene& scene, const GameContent& content);
};
