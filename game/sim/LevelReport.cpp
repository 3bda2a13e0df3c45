/*
 * Turns the live grid into JSON for the run's document. DescribeBoard first numbers the cells by
 * their place in gridcellList, and the helpers then write neighbours and lines as those numbers
 * instead of pointers, with -1 for a cell outside the list. Describe puts the level's own facts
 * around that board, and Board gives the same shape alone, so a board taken at the start can be
 * set against one taken at the end.
 */
#include "game/sim/LevelReport.h"

#include <cmath>
#include <map>

#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "game/units/MatchData.h"

namespace {

using Json = nlohmann::ordered_json;
using CellIndex = std::map<const Gridcell*, int>;

// Board coordinates are authored to a few decimals; more digits would only show float noise.
double Rounded(float value) {
    // The arithmetic is done in double so that the result is not cut back to float precision:
    // 1.23456 becomes 1.235.
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

int IndexOf(const CellIndex& index, const engine::Ref<Gridcell>& cell) {
    const auto found = index.find(cell.Get());
    return found == index.end() ? -1 : found->second;
}

// Which of the two checkerboard colours the cell shows (-1 for any other, e.g. highlighted).
int ShownMaterial(const Gridcell& cell) {
    const engine::MeshRenderer* renderer = cell.renderer.Get();
    if (!renderer || renderer->materials.empty()) return -1;
    // Only the renderer's first material is compared, and the answer is its position in
    // cell.materials, so the order of that list decides what 0 and 1 mean.
    for (std::size_t i = 0; i < cell.materials.size(); ++i) {
        if (renderer->materials[0] == cell.materials[i]) return static_cast<int>(i);
    }
    return -1;
}

template <class Slots>
Json SlotIndices(const CellIndex& index, const Slots& slots) {
    Json list = Json::array();
    // A slot whose cell is not in the index is written as -1 rather than left out, so a position
    // in the array still names the same slot.
    for (const auto& slot : slots) list.push_back(IndexOf(index, slot));
    return list;
}

// The level of each of the opponent's unit types in this match, in roster order.
Json OpponentLevels() {
    Json levels = Json::array();
    if (const MatchData* match = MatchData::Instance()) {
        for (const auto& data : match->matchaOpponentData) levels.push_back(data->level);
    }
    return levels;
}

Json DescribeUnit(const Character& unit) {
    const CharacterData* data = unit.characterData;
    Json json;
    json["side"] = unit.id;
    // Without character data the unit is still listed, with type -1 and an empty name, and keeps
    // its health and damage.
    json["type"] = data ? data->id : -1;
    json["name"] = data ? data->c_name : std::string();
    json["health"] = unit.Health();
    json["maxHealth"] = unit.maxHealth;
    json["damage"] = unit.currentDamage;
    return json;
}

Json DescribeBlock(const Block* block) {
    // A cell without a block gives JSON null, which sets it apart from a block whose units array
    // is empty.
    if (!block) return nullptr;
    Json json;
    json["playerID"] = block->playerID;
    Json units = Json::array();
    for (const auto& unit : block->characters) {
        if (const Character* c = unit.Get()) units.push_back(DescribeUnit(*c));
    }
    json["units"] = std::move(units);
    return json;
}

Json DescribeCell(const CellIndex& index, const Gridcell& cell, int i) {
    const glm::vec3 at = cell.transform().Position();
    Json json;
    json["index"] = i;
    json["x"] = Rounded(at.x);
    json["z"] = Rounded(at.z);
    json["visible"] = cell.isVisible;
    json["material"] = ShownMaterial(cell);
    json["neighbors"] = SlotIndices(index, cell.neighbors);
    json["allneighbors"] = SlotIndices(index, cell.allneighbors);
    json["block"] = DescribeBlock(cell.block.Get());
    return json;
}

Json DescribeBoard(const GridManager& grid) {
    CellIndex index;
    // The whole index has to exist before the first cell is described, as a neighbour may stand
    // later in the list.
    for (std::size_t i = 0; i < grid.gridcellList.size(); ++i)
        index[grid.gridcellList[i].Get()] = static_cast<int>(i);
    Json cells = Json::array();
    for (std::size_t i = 0; i < grid.gridcellList.size(); ++i) {
        // A missing cell is skipped without renumbering: with place 1 empty, the array holds cells
        // with index 0 and 2, so look a cell up by its index and not by its array position.
        if (const Gridcell* cell = grid.gridcellList[i].Get())
            cells.push_back(DescribeCell(index, *cell, static_cast<int>(i)));
    }
    Json lines = Json::array();
    for (const auto& line : grid.gridRows) lines.push_back(SlotIndices(index, line));
    Json board;
    board["cells"] = std::move(cells);
    board["lines"] = std::move(lines);
    return board;
}

int FormationIndex(const GridManager& grid) {
    if (!grid.formations || !grid.currentForm) return -1;
    const auto& forms = grid.formations->forms;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Compares addresses, so currentForm must point into this very vector; an equal copy of a
        // formation would give -1.
        if (&forms[i] == grid.currentForm) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

nlohmann::ordered_json LevelReport::Board(const GridManager& grid) {
    return DescribeBoard(grid);
}

nlohmann::ordered_json LevelReport::Describe(const GridManager& grid) {
    Json level;
    level["index"] = grid.LevelIndex();
    level["number"] = grid.CurrentLevel;
    level["firstTurn"] = grid.startChance == static_cast<int>(GameChance::Player) ? "Player" : "AI";
    level["moves"] = grid.CurrentLevelMoves();
    level["formation"] = FormationIndex(grid);
    level["opponentLevels"] = OpponentLevels();
    level["board"] = DescribeBoard(grid);
    return level;
}
