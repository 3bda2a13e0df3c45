/*
 * Checks the geometry of parsed boards, level templates and pieces, and adds an error for each
 * broken rule without changing the content. A level template's checks run in a fixed order,
 * because the later ones need a simple convex outline and the winding found for it. Names are
 * gathered in array order, so that the index UniqueNames reports is also the index in the JSON.
 * Ground points are 2D: their y is the world's z.
 */
#include "game/content/BoardValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/nav/GroundOutline.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonDocument.h"
#include "game/content/JsonFields.h"
#include "game/level/LevelObject.h"

namespace {

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b,
// zero when it is on it. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 1 = 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// +1 or -1 for a convex outline wound that way, 0 for one that is not convex (or degenerate).
int Winding(const std::vector<glm::vec2>& outline) {
    int sign = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the outline: with four corners, i = 3 takes corners 3, 0 and 1.
        const float turn = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        const int turnSign = turn > 0.0f ? 1 : (turn < 0.0f ? -1 : 0);
        // Three corners in line give a zero turn and fail too, so a spare point in the middle of a
        // straight edge makes the outline count as not convex.
        if (turnSign == 0 || (sign != 0 && turnSign != sign)) return 0;
        sign = turnSign;
    }
    return sign;
}

// Holds for a convex outline only, with the sign Winding gave for it. The winding flips the test
// for outlines that turn the other way, and a point on an edge counts as inside because zero is
// not below zero.
bool Inside(const std::vector<glm::vec2>& outline, int winding, glm::vec2 point) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Cross(outline[i], outline[(i + 1) % n], point) * static_cast<float>(winding) < 0.0f) return false;
    }
    return true;
}

std::array<glm::vec2, 4> CellCorners(const BoardDef& board, int index) {
    const glm::vec3 centre = board.CellPosition(index);
    const float half = board.cellSize * 0.5f;
    return {glm::vec2{centre.x - half, centre.z - half}, glm::vec2{centre.x + half, centre.z - half},
            glm::vec2{centre.x + half, centre.z + half}, glm::vec2{centre.x - half, centre.z + half}};
}

}  // namespace

BoardValidator::BoardValidator(const GameContent& content, std::vector<ContentError>& errors)
    : content(content), check(errors) {}

void BoardValidator::Validate() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < content.boards.size(); ++i) {
        ValidateBoard(content.boards[i], JsonFields::Child("/boards", i));
        names.push_back(content.boards[i].name);
    }
    check.UniqueNames(ContentDocuments::kBoards, "/boards", names);
    names.clear();
    for (std::size_t i = 0; i < content.levelTemplates.size(); ++i) {
        ValidateLevelTemplate(content.levelTemplates[i], JsonFields::Child("/levelTemplates", i));
        names.push_back(content.levelTemplates[i].name);
    }
    check.UniqueNames(ContentDocuments::kBoards, "/levelTemplates", names);
    ValidatePieces();
}

void BoardValidator::ValidateBoard(const BoardDef& board, const std::string& pointer) {
    const char* file = ContentDocuments::kBoards;
    // Equal values pass, since the cells then just touch; 1.5 at a spacing of 1.6 leaves a gap of
    // 0.1.
    if (board.cellSize > board.spacing) {
        check.Report(file, pointer + "/cellSize",
                     fmt::format("cells {} wide overlap at spacing {}", board.cellSize, board.spacing));
    }
    for (std::size_t i = 0; i < board.holes.size(); ++i) {
        const int hole = board.holes[i];
        // Indices start at 0, so a 5 by 5 board takes holes 0 to 24.
        if (hole < 0 || hole >= board.CellCount()) {
            check.Report(file, JsonFields::Child(pointer + "/holes", i),
                         fmt::format("{} is not a cell of the board ({} cells)", hole, board.CellCount()));
        }
    }
}

void BoardValidator::ValidateLevelTemplate(const LevelTemplateDef& level, const std::string& pointer) {
    const char* file = ContentDocuments::kBoards;
    const std::vector<glm::vec2>& ground = level.ground;
    // A star or an outline traced twice turns one way at every corner, as a convex outline does.
    if (const std::string fault = engine::nav::TriangulateOutline(ground).error; !fault.empty()) {
        check.Report(file, pointer + "/ground",
                     "the ground outline " + fault +
                         "; it must be a simple polygon, whose edges meet only "
                         "at the corners they share");
        // The convexity and inside tests below mean nothing for an outline that is not simple, so
        // the first fault ends the checks of this template.
        return;
    }
    // A simple outline can still be concave, such as an L shape, and gets 0 here.
    const int winding = Winding(ground);
    if (winding == 0) {
        check.Report(file, pointer + "/ground", "the ground outline is not a convex polygon");
        return;
    }
    const glm::vec2 finalPoint{level.finalPoint.x, level.finalPoint.z};
    if (!Inside(ground, winding, finalPoint)) {
        check.Report(file, pointer + "/finalPoint",
                     fmt::format("({}, {}) lies outside the ground outline", finalPoint.x, finalPoint.y));
    }
    // Comes before the board lookup, so that a template whose board is unknown still has its
    // ground checked for navigation.
    ValidateNavigation(level, pointer);
    const BoardDef* board = content.FindBoard(level.board);
    // ContentParser::ReadLevelTemplate has already reported a board name it could not find.
    if (!board) return;
    int outside = 0;
    int firstOutside = -1;
    for (int cell = 0; cell < board->CellCount(); ++cell) {
        const auto corners = CellCorners(*board, cell);
        // The ground is convex, so four corners inside mean that the whole square is inside.
        const bool covered = std::all_of(corners.begin(), corners.end(),
                                         [&](glm::vec2 corner) { return Inside(ground, winding, corner); });
        if (covered) continue;
        ++outside;
        // One error covers the whole board: it names the lowest cell that sticks out and counts
        // the rest, instead of one error per cell.
        if (firstOutside < 0) firstOutside = cell;
    }
    if (outside > 0) {
        check.Report(
            file, pointer + "/ground",
            fmt::format("cell {} of board {} reaches outside the ground outline ({} of {} cells do)",
                        firstOutside, JsonDocument::QuoteText(board->name), outside, board->CellCount()));
    }
}

// Built as the level builds it: without a mesh no unit can march, and the battle never ends.
void BoardValidator::ValidateNavigation(const LevelTemplateDef& level, const std::string& pointer) {
    std::string failure;
    // The mesh itself is dropped; what matters is whether there is one, and `failure` carries the
    // reason into the message.
    if (!engine::NavMeshBuilder::Build({level.ground}, LevelObject::Navigation(), failure)) {
        check.Report(ContentDocuments::kBoards, pointer + "/ground",
                     "no navigation mesh can be built on the ground outline (" + failure +
                         "): the battle could never be fought");
    }
}

void BoardValidator::ValidatePieces() {
    const char* file = ContentDocuments::kPieces;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < content.pieces.size(); ++i) {
        const PieceDef& piece = content.pieces[i];
        const std::string pointer = JsonFields::Child("/pieces", i);
        names.push_back(piece.name);
        // Fresh for each piece, so different pieces may share offsets.
        std::set<std::pair<int, int>> taken;
        for (std::size_t b = 0; b < piece.cells.size(); ++b) {
            const glm::ivec2 cell = piece.cells[b];
            // emplace refuses a pair already in the set, so the error points at the later of the
            // two blocks.
            if (!taken.emplace(cell.x, cell.y).second) {
                check.Report(file, JsonFields::Child(pointer + "/cells", b),
                             fmt::format("two blocks on cell ({}, {})", cell.x, cell.y));
            }
        }
    }
    check.UniqueNames(file, "/pieces", names);
}
