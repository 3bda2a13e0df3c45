#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/ui/PictureCatalog.h"
#include "game/audio/SoundBank.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentError.h"
#include "game/content/PowerDef.h"
#include "game/level/Formations.h"
#include "game/level/LevelSO.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialInfo.h"
#include "game/ui/leaderboard/LeaderBoardData.h"
#include "game/units/CharacterData.h"

class ContentDocuments;

// Everything authored, loaded from the content folder and checked. Owns the data assets and the
// named templates they refer to; the scene authoring gives those templates their builders.
class GameContent {
public:
    // Reads and validates every content file of `dir`. Returns null when anything is wrong; every
    // problem found is appended to `errors`.
    static std::unique_ptr<GameContent> Load(const std::string& dir, std::vector<ContentError>& errors);
    // The same for documents already read, e.g. a roster about to be rewritten.
    static std::unique_ptr<GameContent> FromDocuments(const ContentDocuments& documents,
                                                      std::vector<ContentError>& errors);

    std::vector<std::unique_ptr<CharacterData>> roster;  // the merge chain, weakest first
    std::vector<CharacterData*> upgradeCards;            // the upgrade panel's cards, in order
    std::vector<std::unique_ptr<LevelSO>> levels;        // in play order
    Formations formations;
    std::vector<std::unique_ptr<CharacterProbabilityContainer>> drawTables;
    std::vector<BoardDef> boards;
    std::vector<LevelTemplateDef> levelTemplates;
    std::vector<PieceDef> pieces;
    engine::PictureCatalog pictures;  // how the client draws each picture id
    SoundBank sounds;                 // every sound and music loop, to synthesise at start-up
    Quillsend::FakeLeaderboard::LeaderBoardData leaderboard;
    std::vector<PowerDef> powers;         // the HUD's power-up buttons, left to right
    std::vector<TutorialInfo> tutorials;  // the scripted levels

    // Templates by name: one per roster type ("unit:<c_name>"), level template ("level:<name>") and
    // piece shape ("piece:<name>"), referenced from the data assets above.
    engine::Template& TemplateNamed(const std::string& name);
    const engine::Template* FindTemplate(const std::string& name) const;
    const BoardDef* FindBoard(const std::string& name) const;
    const LevelTemplateDef* FindLevelTemplate(const std::string& name) const;
    const PieceDef* FindPiece(const std::string& name) const;
    // The defs behind the templates a level refers to; null for a template of another kind.
    const LevelTemplateDef* LevelTemplateOf(const engine::Template* levelObject) const;
    const BoardDef* BoardOf(const engine::Template* levelObject) const;
    const PieceDef* PieceOf(const engine::Template* piece) const;
    CharacterData* FindCharacter(const std::string& c_name) const;
    const CharacterProbabilityContainer* FindDrawTable(const std::string& name) const;

    static constexpr const char* kUnitPrefix = "unit:";
    static constexpr const char* kLevelPrefix = "level:";
    static constexpr const char* kPiecePrefix = "piece:";

private:
    std::map<std::string, std::unique_ptr<engine::Template>> templates;
};
