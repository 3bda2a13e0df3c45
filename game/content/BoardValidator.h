#pragma once

#include <string>
#include <vector>

#include "game/content/ContentCheck.h"

class GameContent;
struct BoardDef;
struct LevelTemplateDef;

// The rules of boards, level templates and piece shapes: geometry the board's neighbour rays and
// the battlefield's navigation rely on.
class BoardValidator {
public:
    BoardValidator(const GameContent& content, std::vector<ContentError>& errors);
    void Validate();

private:
    void ValidateBoard(const BoardDef& board, const std::string& pointer);
    void ValidateLevelTemplate(const LevelTemplateDef& level, const std::string& pointer);
    void ValidateNavigation(const LevelTemplateDef& level, const std::string& pointer);
    void ValidatePieces();

    const GameContent& content;
    ContentCheck check;
};
