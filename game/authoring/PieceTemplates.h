#pragma once

class GameContent;
struct PieceDef;

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

// Gives every piece template of the content ("piece:<name>") its builder: a BlockSystem holding one
// "block" clone per cell of the shape, laid out a cell pitch apart and centred on the piece.
class PieceTemplates {
public:
    static void Author(GameContent& content);
    static void Build(engine::SceneObject& root, const PieceDef& piece,
                      const engine::Template& blockTemplate);
};
