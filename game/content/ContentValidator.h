#pragma once

#include <string>
#include <vector>

#include "game/content/ContentCheck.h"

class GameContent;
class LevelSO;
class CharacterProbabilityContainer;
struct BoardDef;
namespace engine {
class Template;
}

// The rules the game's data assets keep: the roster, the formations, the draw tables and the
// levels. The code that reads them relies on these instead of checking at every use.
class ContentValidator {
public:
    ContentValidator(const GameContent& content, std::vector<ContentError>& errors);
    void Validate();

private:
    void ValidateRoster();
    void ValidateRosterIds();
    void ValidateKeyName(std::size_t index);
    void ValidateStats(std::size_t index);
    void ValidateFormations();
    void ValidateFormationCell(const std::string& pointer, int cellIndex);
    void ValidateDrawTable(const CharacterProbabilityContainer& table, const std::string& pointer);
    void ValidateDrawRows(const CharacterProbabilityContainer& table, const std::string& pointer);
    void ValidateBounds(const std::string& pointer, const std::vector<int>& bounds, const char* what);
    void ValidateLevel(const LevelSO& level, const std::string& pointer);
    void ValidatePieceList(const LevelSO& level, const std::string& pointer,
                           const std::vector<const engine::Template*>& pieces);
    // The boards formations can be dealt to: every board some level plays on.
    std::vector<const BoardDef*> BoardsInPlay() const;

    const GameContent& content;
    ContentCheck check;
};
