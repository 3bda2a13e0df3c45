#pragma once

class GameContent;
struct BoardDef;
struct LevelTemplateDef;

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

// Gives every level template of the content ("level:<name>") its builder: the board's cells under
// gridParent, the block and tile parents, the castle, the flags, the turn effects and the ground.
class LevelTemplates {
public:
    static void Author(GameContent& content);

    // Builds one level under root; blockTemplate is what every cell spawns.
    static void Build(engine::SceneObject& root, const LevelTemplateDef& level, const BoardDef& board,
                      const engine::Template* blockTemplate);
};
