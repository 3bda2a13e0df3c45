/*
 * Reads the tutorial scripts and checks them against the loaded levels, pieces, unit types, boards
 * and formations, so that a script which could not be played to its end is reported at load time.
 * ReadScript works in two stages: it first reads each field and reports what is malformed, then,
 * only if that stage was clean, checks the script as a whole for turns, moves and placements. The
 * second stage relies on the first, using level numbers and step positions as indices without
 * testing them again. Steps alternate between the sides, even ones for the player and odd ones for
 * the opponent, and several checks rest on that parity.
 */
#include "game/content/TutorialReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "game/content/ContentDefs.h"
#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"

namespace {

// Pairs the text expected in the document with its value. ReadChoice searches these tables and
// also lists their labels when a text matches none.
template <class Enum>
using Labelled = std::pair<const char*, Enum>;

// All of these are accepted as spelling; CheckPlayable then narrows what steps after the first may
// wait for.
constexpr std::array<Labelled<TutorialData::State>, 7> kStates{{
    {"Drag", TutorialData::State::Drag},
    {"Placed", TutorialData::State::Placed},
    {"Merged", TutorialData::State::Merged},
    {"AIPlaced", TutorialData::State::AIPlaced},
    {"AIMerged", TutorialData::State::AIMerged},
    {"Complete", TutorialData::State::Complete},
    {"FinalBattle", TutorialData::State::FinalBattle},
}};

// The order matters: CheckPlacement uses the enum's numeric value as an index into this table to
// name the placement in its report, so the entries must follow the order of PlacementType.
constexpr std::array<Labelled<PlacementType>, 4> kPlacements{{
    {"Empty", PlacementType::Empty},
    {"Merge", PlacementType::Merge},
    {"Attack", PlacementType::Attack},
    {"Any", PlacementType::Any},
}};

// Labels are matched letter for letter, unusual capitals included, so changing one here means
// changing the documents that use it.
constexpr std::array<Labelled<TutorialData::StartEvent>, 5> kStartEvents{{
    {"", TutorialData::StartEvent::None},
    {"StartMainFight", TutorialData::StartEvent::StartMainFight},
    {"EnableTextBox", TutorialData::StartEvent::EnableTextBox},
    {"DisableTextBox", TutorialData::StartEvent::DisableTextBox},
    {"ResetPRogressBar", TutorialData::StartEvent::ResetPRogressBar},
}};

// Builds the list of accepted names for an error text, such as "Empty, Merge, Attack, Any".
template <class Enum, std::size_t N>
std::string Labels(const std::array<Labelled<Enum>, N>& choices) {
    std::string labels;
    for (const auto& [label, value] : choices) {
        if (*label == '\0') continue;
        // The label is made a std::string first because two plain character pointers cannot be
        // added.
        labels += (labels.empty() ? "" : ", ") + std::string(label);
    }
    return labels;
}

// Reads the string `key` as one of `choices`.
template <class Enum, std::size_t N>
void ReadChoice(JsonFields& fields, const Json& entry, const std::string& pointer, const char* key,
                const std::array<Labelled<Enum>, N>& choices, const char* what, Enum& out) {
    // On any failure `out` keeps the value it had, and the report is what tells the caller.
    std::string label;
    if (!fields.Read(entry, pointer, key, label)) return;
    const auto it = std::find_if(choices.begin(), choices.end(),
                                 [&](const auto& choice) { return label == choice.first; });
    if (it == choices.end()) {
        fields.Report(JsonFields::Child(pointer, key),
                      JsonDocument::QuoteText(label) + " is not " + what + " (" + Labels(choices) + ")");
        return;
    }
    out = it->second;
}

// The game reports only these; a later step waiting for any other event is never reached.
bool Reported(TutorialData::State state) {
    return state == TutorialData::State::Placed || state == TutorialData::State::Complete ||
           state == TutorialData::State::FinalBattle;
}

// Whether the blocks of `piece`, with block 0 on cell `anchor`, all stand on cells that `takes`.
template <class Takes>
bool FitsAt(const BoardDef& board, const PieceDef& piece, int anchor, Takes takes) {
    // Cells are numbered along one column before the next begins. With 5 rows, anchor 7 is column
    // 7 / 5 = 1 and row 7 % 5 = 2.
    const glm::ivec2 at{anchor / board.rows, anchor % board.rows};
    return std::all_of(piece.cells.begin(), piece.cells.end(), [&](glm::ivec2 offset) {
        const int cell = board.CellIndex(at.x + offset.x, at.y + offset.y);
        // HasCell must be asked first: the test for free cells only asks whether the formation
        // lacks a cell, which would also hold for one that is not on the board.
        return board.HasCell(cell) && takes(cell);
    });
}

// The tutorial lights, for each block, the cell under it when the piece as drawn in the tray is laid
// on the board with its offsets spread: the cell `cells` away along one axis lights the one whose
// collider lies under that point, if any.
std::optional<int> LitOffset(int cells, float spacing, float cellSize) {
    // The distance between neighbouring blocks of a tray piece once its scale and the spread are
    // applied. It need not equal the board's spacing, which is why a piece can light cells of
    // another shape.
    constexpr float kTrayPitch =
        PieceDef::kCellPitch * BlockSpawner::kOfferedScale * BlockSystem::kTemplateSpread;
    const float at = static_cast<float>(cells) * kTrayPitch;
    const int nearest = static_cast<int>(std::lround(at / spacing));
    // Cells may be smaller than their spacing, leaving gaps between them. With spacing 1 and cell
    // size 0.9, a point at 1.3 is 0.3 from cell 1 and lights it; a point at 1.48 is 0.48 away,
    // more than 0.45, and lights nothing.
    if (std::abs(at - static_cast<float>(nearest) * spacing) > cellSize * 0.5f) return std::nullopt;
    return nearest;
}

}  // namespace

// The levels, pieces, templates, characters, boards and formations in `content` have to be filled
// before Read runs, since names and numbers are looked up there.
TutorialReader::TutorialReader(const JsonDocument& document, const GameContent& content,
                               std::vector<ContentError>& errors)
    : document(document.value), content(content), fields(ContentDocuments::kTutorial, document, errors) {}

// Appends to `out` without clearing it. The list also serves as the record of levels already
// taken, so scripts present on entry count as well.
void TutorialReader::Read(std::vector<TutorialInfo>& out) {
    if (!fields.IsObject(document, "")) return;
    const Json* scripts = fields.Array(document, "", "tutorialInfo");
    if (!scripts) return;
    for (std::size_t i = 0; i < scripts->size(); ++i)
        ReadScript((*scripts)[i], JsonFields::Child("/tutorialInfo", i), out);
}

void TutorialReader::ReadScript(const Json& entry, const std::string& pointer,
                                std::vector<TutorialInfo>& out) {
    if (!fields.IsObject(entry, pointer)) return;
    const int before = fields.ReportCount();
    TutorialInfo script;
    fields.Read(entry, pointer, "name", script.name);
    if (fields.Read(entry, pointer, "levelNumber", script.levelNumber)) {
        // Level numbers start at 1 and the vector at 0. This range check is what lets the later
        // checks use levelNumber - 1 as an index.
        const int levels = static_cast<int>(content.levels.size());
        if (script.levelNumber < 1 || script.levelNumber > levels) {
            fields.Report(JsonFields::Child(pointer, "levelNumber"),
                          "level " + std::to_string(script.levelNumber) +
                              " is not a level of levels.json (1.." + std::to_string(levels) + ")");
        } else if (std::any_of(out.begin(), out.end(), [&](const TutorialInfo& other) {
                       return other.levelNumber == script.levelNumber;
                   })) {
            fields.Report(JsonFields::Child(pointer, "levelNumber"),
                          "level " + std::to_string(script.levelNumber) +
                              " already has a script; only the first would ever run");
        }
    }
    const Json* steps = fields.Array(entry, pointer, "tutorialData");
    if (!steps) return;
    const std::string stepsAt = JsonFields::Child(pointer, "tutorialData");
    if (steps->empty()) fields.Report(stepsAt, "a script needs at least one step");
    // Runs parallel to script.tutorialData, one name per step and empty for a step without a
    // piece. The step itself keeps only the template, while CheckPlacement needs the name to find
    // the piece's cells.
    std::vector<std::string> pieceNames;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        TutorialData step;
        std::string piece;
        const std::string at = JsonFields::Child(stepsAt, i);
        if (!fields.IsObject((*steps)[i], at)) continue;
        ReadStep((*steps)[i], at, step);
        ReadPiece((*steps)[i], at, step, piece);
        // Compares with the place in the document. In a script of 4 steps, index 5 at place 2
        // points past the script, and index 1 there points at another step.
        if (step.index != static_cast<int>(i))
            fields.Report(
                JsonFields::Child(at, "index"),
                "index " + std::to_string(step.index) + " points " +
                    (step.index >= static_cast<int>(steps->size()) ? "past the script" : "at another step") +
                    "; a step's index is its place in the script (" + std::to_string(i) + ")");
        script.tutorialData.push_back(std::move(step));
        pieceNames.push_back(std::move(piece));
    }
    // Any report so far ends the script here. An entry skipped above would shift the later steps
    // and swap the sides' turns, and a bad level number would index outside the levels.
    if (fields.ReportCount() != before) return;
    CheckPlayable(script, stepsAt);
    CheckMoves(script, pointer);
    for (std::size_t i = 0; i < script.tutorialData.size(); ++i) {
        if (!pieceNames[i].empty())
            CheckPlacement(script, script.tutorialData[i], pieceNames[i], JsonFields::Child(stepsAt, i));
    }
    // Reached even when the checks above reported something, so a second script for the same level
    // is still recognised as a duplicate. Whoever uses `out` must look at the errors first.
    out.push_back(std::move(script));
}

// Each field is read regardless of whether the one before it failed, so a single pass reports them
// all.
void TutorialReader::ReadStep(const Json& entry, const std::string& pointer, TutorialData& step) {
    fields.Read(entry, pointer, "index", step.index);
    fields.Read(entry, pointer, "title", step.title);
    fields.Read(entry, pointer, "message", step.message);
    ReadBool(entry, pointer, "showTextbox", step.showTextbox);
    ReadBool(entry, pointer, "isHand", step.isHand);
    ReadBool(entry, pointer, "isLine", step.isLine);
    // A step without a start event fires none.
    if (entry.contains("startfunction"))
        ReadChoice(fields, entry, pointer, "startfunction", kStartEvents, "a start event",
                   step.startfunction);
    ReadChoice(fields, entry, pointer, "placementType", kPlacements, "a placement", step.placementType);
    ReadChoice(fields, entry, pointer, "invokeState", kStates, "an event", step.invokeState);
    ReadUnits(entry, pointer, step);
}

// The key is required: an absent flag is an error, not false. Numbers and strings are not
// converted.
void TutorialReader::ReadBool(const Json& entry, const std::string& pointer, const char* key, bool& out) {
    if (!entry.contains(key)) {
        fields.Report(JsonFields::Child(pointer, key), "is missing (true or false)");
        return;
    }
    if (!entry[key].is_boolean()) {
        fields.Report(JsonFields::Child(pointer, key), "must be true or false");
        return;
    }
    out = entry[key].get<bool>();
}

// A step without a piece leaves `spawnBlockSystem` null: the opponent passes that turn.
void TutorialReader::ReadPiece(const Json& entry, const std::string& pointer, TutorialData& step,
                               std::string& name) {
    // An absent key and an explicit null mean the same, and `name` then stays empty.
    if (!entry.contains("spawnBlockSystem") || entry["spawnBlockSystem"].is_null()) return;
    if (!fields.Read(entry, pointer, "spawnBlockSystem", name)) return;
    // The plain name must belong to a piece before the prefixed one is looked up, so a template
    // that is not a piece cannot be named. A piece without a template ends in the same report.
    step.spawnBlockSystem =
        content.FindPiece(name) ? content.FindTemplate(GameContent::kPiecePrefix + name) : nullptr;
    if (!step.spawnBlockSystem) {
        fields.Report(JsonFields::Child(pointer, "spawnBlockSystem"),
                      JsonDocument::QuoteText(name) + " is not a piece of pieces.json");
        // ReadScript takes an empty name to mean that there is nothing to place, so a name that
        // led nowhere must not remain.
        name.clear();
    }
}

// Order and repeats are kept: a type listed twice is added twice. An unknown name is reported and
// skipped, and the rest are still read.
void TutorialReader::ReadUnits(const Json& entry, const std::string& pointer, TutorialData& step) {
    std::vector<std::string> names;
    if (!fields.Read(entry, pointer, "blockCharacters", names)) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const CharacterData* type = content.FindCharacter(names[i]);
        // A type that exists but has no Character set is turned down too, as there would be
        // nothing to add.
        if (!type || !type->Character) {
            fields.Report(JsonFields::Child(JsonFields::Child(pointer, "blockCharacters"), i),
                          JsonDocument::QuoteText(names[i]) + " is not a unit type of roster.json");
            continue;
        }
        step.blockCharacters.push_back(type->Character);
    }
}

void TutorialReader::CheckPlayable(const TutorialInfo& script, const std::string& pointer) {
    const auto& steps = script.tutorialData;
    // Signed on purpose of the loop below: with no steps it is -1 and the loop does not run, where
    // an unsigned count would wrap around.
    const int last = static_cast<int>(steps.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const TutorialData& step = steps[static_cast<std::size_t>(i)];
        const std::string at = JsonFields::Child(pointer, static_cast<std::size_t>(i));
        // Step 0 is exempt, since only the later steps are reached by way of a reported event.
        if (i > 0 && !Reported(step.invokeState))
            fields.Report(
                JsonFields::Child(at, "invokeState"),
                "the game reports only Placed, Complete and FinalBattle: this step would never be reached");
        if (step.spawnBlockSystem && step.blockCharacters.empty())
            fields.Report(JsonFields::Child(at, "blockCharacters"),
                          "a step's piece needs units to draw from");
        // The player's pieces come from steps 0, 2, 4 and so on; the last one is never used.
        if (i % 2 == 0 && i < last && !step.spawnBlockSystem)
            fields.Report(JsonFields::Child(at, "spawnBlockSystem"),
                          "step " + std::to_string(i) + " deals the player's piece and must name one");
    }
    if (!steps.empty() && steps.front().blockCharacters.empty())
        fields.Report(JsonFields::Child(JsonFields::Child(pointer, 0), "blockCharacters"),
                      "step 0 gives the units of the pre-placed blocks and needs at least one");
    // One and the same step must have both; the event in one step and the start event in another
    // do not end the level.
    const bool ends = std::any_of(steps.begin(), steps.end(), [](const TutorialData& step) {
        return step.invokeState == TutorialData::State::FinalBattle &&
               step.startfunction == TutorialData::StartEvent::StartMainFight;
    });
    if (!ends)
        fields.Report(
            pointer,
            "no step waits for FinalBattle with the start event StartMainFight: the level would never end");
}

// Each turn takes one step, the player's first and the final battle's last: with more moves the player
// waits for a piece no step deals, with fewer the battle starts before its step is reached.
void TutorialReader::CheckMoves(const TutorialInfo& script, const std::string& pointer) {
    // With 5 steps the player takes 0 and 2, the opponent 1 and 3, and step 4 is left for the
    // final battle: 5 / 2 = 2 turns a side, so the level must have exactly 2 moves.
    const int turns = static_cast<int>(script.tutorialData.size()) / 2;
    const int moves = content.levels[static_cast<std::size_t>(script.levelNumber - 1)]->moves;
    if (moves != turns)
        fields.Report(JsonFields::Child(pointer, "levelNumber"),
                      "level " + std::to_string(script.levelNumber) + " has " + std::to_string(moves) +
                          " moves but the script plays " + std::to_string(turns) +
                          " turns a side: the level would never end");
}

// Tries each cell of the level's board as the place of block 0 until the whole piece fits. `step`
// must be the element inside script.tutorialData and not a copy, because its address is used below
// to work out its position.
void TutorialReader::CheckPlacement(const TutorialInfo& script, const TutorialData& step,
                                    const std::string& pieceName, const std::string& pointer) {
    const LevelSO& level = *content.levels[static_cast<std::size_t>(script.levelNumber - 1)];
    const BoardDef* board = content.BoardOf(level.levelObject);
    const PieceDef* piece = content.FindPiece(pieceName);
    // Without a board, a piece or a formation the fit cannot be judged, so the step is left
    // without a report here.
    if (!board || !piece || content.formations.forms.empty()) return;
    // Holds the cells occupied in formation 0. Each step is measured against this starting layout;
    // pieces placed by earlier steps are not added to it.
    std::set<int> formation;
    for (const Formations::Data& data : content.formations.forms.front().dataList)
        formation.insert(data.cellIndex);
    const auto free = [&](int cell) { return !formation.contains(cell); };
    const auto held = [&](int cell) { return formation.contains(cell); };
    bool fits = false;
    for (int anchor = 0; anchor < board->CellCount() && !fits; ++anchor) {
        switch (step.placementType) {
            case PlacementType::Empty:
                fits = FitsAt(*board, *piece, anchor, free);
                break;
            // Both need every block on an occupied cell. Which side or unit type holds the cell is
            // not considered here.
            case PlacementType::Merge:
            case PlacementType::Attack:
                fits = FitsAt(*board, *piece, anchor, held);
                break;
            // Only the outline of the board counts: any cell that exists will do, occupied or not.
            default:
                fits = FitsAt(*board, *piece, anchor, [](int) { return true; });
                break;
        }
    }
    // Steps 0, 2, 4... deal the player's pieces, which the tutorial shows where to drop.
    const bool players = (&step - script.tutorialData.data()) % 2 == 0;
    // Checked only for a piece that fits, so one that has no place at all gets a single report
    // about its placement.
    if (fits && players) CheckLitShape(*board, *piece, pointer);
    if (!fits)
        fields.Report(JsonFields::Child(pointer, "placementType"),
                      "piece " + JsonDocument::QuoteText(pieceName) + " with placement " +
                          kPlacements[static_cast<std::size_t>(step.placementType)].first +
                          " fits nowhere on board " + JsonDocument::QuoteText(board->name) +
                          " with the tutorial's formation 0");
}

// The player is told to drop the piece onto the lit cells, which it can cover only when they have its
// shape.
void TutorialReader::CheckLitShape(const BoardDef& board, const PieceDef& piece, const std::string& pointer) {
    // Starts at 1 because block 0 stands on the anchor and the other offsets are measured from it.
    for (std::size_t b = 1; b < piece.cells.size(); ++b) {
        const glm::ivec2 cell = piece.cells[b];
        const std::optional<int> column = LitOffset(cell.x, board.spacing, board.cellSize);
        const std::optional<int> row = LitOffset(cell.y, board.spacing, board.cellSize);
        // An empty optional never equals a number, so a block that falls into a gap on either axis
        // counts as a mismatch, just like one that lands on another cell. An offset of 2 that
        // comes out as 1 fails here.
        if (column == cell.x && row == cell.y) continue;
        const std::string lit =
            column && row ? "the cell at (" + std::to_string(*column) + ", " + std::to_string(*row) + ")"
                          : "no cell";
        fields.Report(JsonFields::Child(pointer, "spawnBlockSystem"),
                      "piece " + JsonDocument::QuoteText(piece.name) +
                          " lights cells of another shape on board " + JsonDocument::QuoteText(board.name) +
                          ": block " + std::to_string(b) + " at (" + std::to_string(cell.x) + ", " +
                          std::to_string(cell.y) + ") lights " + lit +
                          ", so the step cannot be played onto its lit cells");
        // The first block out of place is enough to show that the shape is wrong, so a piece gets
        // at most one such report per step.
        return;
    }
}
