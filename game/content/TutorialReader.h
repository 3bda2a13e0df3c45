#pragma once

#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"
#include "game/tutorial/TutorialInfo.h"

class GameContent;
struct BoardDef;
struct PieceDef;

// Reads tutorial.json, the scripts of the tutorial levels, against the content already parsed: each
// script belongs to a level, names pieces and unit types that exist, can be played through (its
// steps wait for events the game reports, the player always has a piece, a step starts the final
// battle) and asks for placements the tutorial board can take.
class TutorialReader {
public:
    // `document` and `content` must outlive the reader.
    TutorialReader(const JsonDocument& document, const GameContent& content,
                   std::vector<ContentError>& errors);

    void Read(std::vector<TutorialInfo>& out);

private:
    void ReadScript(const Json& entry, const std::string& pointer, std::vector<TutorialInfo>& out);
    void ReadStep(const Json& entry, const std::string& pointer, TutorialData& step);
    void ReadBool(const Json& entry, const std::string& pointer, const char* key, bool& out);
    void ReadPiece(const Json& entry, const std::string& pointer, TutorialData& step, std::string& name);
    void ReadUnits(const Json& entry, const std::string& pointer, TutorialData& step);
    void CheckPlayable(const TutorialInfo& script, const std::string& pointer);
    void CheckMoves(const TutorialInfo& script, const std::string& pointer);
    void CheckPlacement(const TutorialInfo& script, const TutorialData& step, const std::string& pieceName,
                        const std::string& pointer);
    void CheckLitShape(const BoardDef& board, const PieceDef& piece, const std::string& pointer);

    const Json& document;
    const GameContent& content;
    JsonFields fields;
};
