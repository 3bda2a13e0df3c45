/*
 * Checks the board's geometry on small boards built by hand: how cells are grouped into lines and
 * coloured, which cells count as neighbours, and how blocks are tied to cells and moved. The
 * fixture creates cells under one parent and then lets GridManager read them, so cells have to be
 * added before Initiate is called. From then on the tests speak of cells by their index in
 * gridcellList, with -1 for no cell. The link tests also tick the scene, because a linked block
 * travels over several frames.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/MeshRenderer.h"
#include "game/analytics/EventManagerPellam.h"
#include "game/core/Layers.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "testsupport/Frames.h"

namespace {

// Slightly more than the cell size, so colliders next to each other leave a gap of 0.1 and do not
// touch.
constexpr float kSpacing = 1.6f;
constexpr float kCellSize = 1.5f;
// The three colours must differ, since the tests recognise a cell's state by its colour alone.
constexpr glm::vec4 kLight{0.9f, 0.9f, 0.9f, 1.0f};
constexpr glm::vec4 kDark{0.2f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kHighlight{1.0f, 1.0f, 0.0f, 1.0f};

// A board built by hand: cells with their collider on the cell layer and their visual as first child.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() {
        scene.CreateObject("EventManagerPellam").AddComponent<EventManagerPellam>();
        grid = &scene.CreateObject("GridManager").AddComponent<GridManager>();
        gridParent = &scene.CreateObject("Grid");
    }

    // A cell that is not visible is a hole: it has its collider and visual like the others and
    // keeps its place in the index order.
    Gridcell& AddCell(glm::vec3 at, bool visible = true) {
        engine::SceneObject& object = scene.CreateObject("Cell", &gridParent->transform());
        object.transform().SetPosition(at);
        object.SetLayer(Layers::kCell);
        object.AddComponent<engine::BoxCollider>().size = {kCellSize, 0.2f, kCellSize};
        // The visual must be the first child, as the tests look it up with Child(0).
        auto& renderer =
            scene.CreateObject("Visual", &object.transform()).AddComponent<engine::MeshRenderer>();
        auto& cell = object.AddComponent<Gridcell>();
        // This field takes the layer as a bit mask, whereas SetLayer above takes the layer's
        // number.
        cell.layer = engine::LayerBit(Layers::kCell);
        cell.isVisible = visible;
        cell.renderer = engine::Ref<engine::MeshRenderer>(renderer);
        // Light first, dark second: ShownMaterial answers with these positions.
        cell.materials = {kLight, kDark};
        cell.highLightedColor = kHighlight;
        return cell;
    }

    // columns x rows cells, column by column, each column along +z: index = column * rows + row.
    void BuildSquare(int columns, int rows, const std::vector<int>& holes = {}) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const int index = c * rows + r;
                // Holes are still created, so the indices of the cells after them do not shift.
                const bool hole = std::find(holes.begin(), holes.end(), index) != holes.end();
                AddCell({static_cast<float>(c) * kSpacing, 0.0f, static_cast<float>(r) * kSpacing}, !hole);
            }
        }
        // Comes after the loops because lines and neighbours can only be worked out once the whole
        // board stands.
        Initiate();
    }

    void Initiate() {
        grid->gridParent = engine::Ref<engine::SceneObject>(*gridParent);
        grid->InitiateGrid();
    }

    Gridcell& Cell(int index) { return *grid->gridcellList.at(static_cast<std::size_t>(index)); }

    // Gives -1 for an empty reference as well as for a cell that is not on the grid, which lets
    // the tables write "no neighbour" as -1.
    int IndexOf(const engine::Ref<Gridcell>& cell) const {
        for (std::size_t i = 0; i < grid->gridcellList.size(); ++i) {
            if (cell && grid->gridcellList[i] == cell) return static_cast<int>(i);
        }
        return -1;
    }

    template <class List>
    std::vector<int> Indices(const List& cells) const {
        std::vector<int> out;
        for (const auto& c : cells) out.push_back(IndexOf(c));
        return out;
    }

    std::vector<std::vector<int>> Lines() const {
        std::vector<std::vector<int>> lines;
        for (const auto& line : grid->gridRows) lines.push_back(Indices(line));
        return lines;
    }

    // Gives 0 for light, 1 for dark and -1 for anything else, such as the highlight. The
    // comparison is exact.
    int ShownMaterial(int index) {
        const glm::vec4 shown = Cell(index).renderer->materials.at(0);
        return shown == kLight ? 0 : shown == kDark ? 1 : -1;
    }

    engine::Scene scene;
    GridManager* grid = nullptr;
    engine::SceneObject* gridParent = nullptr;
};

TEST_F(BoardTest, CellsOfEqualXFormLinesOrderedByXThenZWithACheckerboard) {
    // Added out of order: lines come from positions, not from child order.
    for (float x : {3.0f, 0.0f, 1.5f}) {
        for (float z : {3.0f, 0.0f, 1.5f}) AddCell({x, 0.0f, z});
    }
    Initiate();

    // Children: x=3 -> 0,1,2; x=0 -> 3,4,5; x=1.5 -> 6,7,8 (each z = 3, 0, 1.5).
    EXPECT_EQ(Lines(), (std::vector<std::vector<int>>{{4, 5, 3}, {7, 8, 6}, {1, 2, 0}}));
    const std::vector<std::vector<int>> expected{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    for (std::size_t l = 0; l < grid->gridRows.size(); ++l) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(ShownMaterial(Lines()[l][k]), expected[l][k]) << "line " << l << " position " << k;
        }
    }
}

// Cells share a line only if their x agrees more closely than 0.0001, so a builder has to give
// them the same x and not nearly the same.
TEST_F(BoardTest, ATinyDifferenceInXStartsANewLine) {
    AddCell({0.0f, 0.0f, 0.0f});
    AddCell({0.0001f, 0.0f, kSpacing});
    Initiate();
    EXPECT_EQ(Lines(), (std::vector<std::vector<int>>{{0}, {1}}));
}

TEST_F(BoardTest, HolesCountInTheCheckerboardAndHideTheirVisual) {
    BuildSquare(3, 3, {4});
    EXPECT_EQ(ShownMaterial(3), 1);
    EXPECT_EQ(ShownMaterial(4), 0);
    EXPECT_EQ(ShownMaterial(5), 1);
    // Only the visual is switched off; the hole remains in the cell list.
    EXPECT_FALSE(Cell(4).object().Child(0).ActiveSelf());
    EXPECT_TRUE(Cell(3).object().Child(0).ActiveSelf());
}

// Expected neighbours by slot, with -1 for an empty one. The slots start at +z and turn towards
// +x, so the order is part of what is checked, not just the set of cells.
struct NeighbourCase {
    const char* name;
    std::vector<int> holes;
    int cell;
    std::array<int, 4> neighbors;     // +z, +x, -z, -x
    std::array<int, 8> allneighbors;  // +z, +x+z, +x, +x-z, -z, -x-z, -x, -x+z
};

class NeighbourTest : public BoardTest, public ::testing::WithParamInterface<NeighbourCase> {};

// A 3x3 board: index = column * 3 + row, so 0 2 / 3 5 / 6 8 are the corners' lines.
const NeighbourCase kNeighbourCases[] = {
    {"corner", {}, 0, {1, 3, -1, -1}, {1, 4, 3, -1, -1, -1, -1, -1}},
    {"centre", {}, 4, {5, 7, 3, 1}, {5, 8, 7, 6, 3, 0, 1, 2}},
    {"edge", {}, 7, {8, -1, 6, 4}, {8, -1, -1, -1, 6, 3, 4, 5}},
    {"far_corner", {}, 8, {-1, -1, 7, 5}, {-1, -1, -1, -1, 7, 4, 5, -1}},
    {"beside_hole", {4}, 1, {2, -1, 0, -1}, {2, 5, -1, 3, 0, -1, -1, -1}},
    {"diagonal_to_hole", {4}, 0, {1, 3, -1, -1}, {1, -1, 3, -1, -1, -1, -1, -1}},
    {"opposite_diagonal_to_hole", {4}, 8, {-1, -1, 7, 5}, {-1, -1, -1, -1, 7, -1, 5, -1}},
    {"the_hole", {4}, 4, {-1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}},
};

// A hole is no one's neighbour and has none itself. On the full board, cell 4 sees 5 at +z (same
// column, next row) and 7 at +x (next column, same row).
TEST_P(NeighbourTest, RaysFindTheVisibleAdjacentCells) {
    const NeighbourCase& c = GetParam();
    BuildSquare(3, 3, c.holes);
    const Gridcell& cell = Cell(c.cell);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(IndexOf(cell.neighbors[i]), c.neighbors[i]) << "neighbors " << i;
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(IndexOf(cell.allneighbors[i]), c.allneighbors[i]) << "allneighbors " << i;
}

INSTANTIATE_TEST_SUITE_P(Board, NeighbourTest, ::testing::ValuesIn(kNeighbourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, RayLengthsDecideWhatCountsAsNextTo) {
    // Nothing between: cell 1 is two spacings up, cell 2 two spacings along the diagonal.
    AddCell({0.0f, 0.0f, 0.0f});
    // The near side of this collider is 3.2 - 0.75 = 2.45 away from cell 0: out of reach for a ray
    // of 2 units, within reach for one of 3.
    AddCell({0.0f, 0.0f, 2.0f * kSpacing});
    // The nearest corner is 2.45 away along both x and z, about 3.46 on the diagonal, so even a
    // ray of 3 units falls short.
    AddCell({2.0f * kSpacing, 0.0f, 2.0f * kSpacing});
    Initiate();
    for (const auto& slot : Cell(0).neighbors) EXPECT_FALSE(slot) << "beyond the 2 unit axis rays";
    EXPECT_EQ(IndexOf(Cell(0).allneighbors[0]), 1) << "the 3 unit rays of allneighbors reach it";
    EXPECT_FALSE(Cell(0).allneighbors[1]) << "beyond the 3 unit diagonal ray";
}

TEST_F(BoardTest, ColumnAndRowSkipHolesAndKeepLineOrder) {
    BuildSquare(3, 3, {4});
    EXPECT_EQ(Indices(grid->GetColumn(Cell(3))), (std::vector<int>{3, 5}));
    EXPECT_EQ(Indices(grid->GetColumn(Cell(7))), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(Indices(grid->GetRow(Cell(3))), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(Indices(grid->GetRow(Cell(7))), (std::vector<int>{1, 7}));
}

TEST_F(BoardTest, RowOfAShortLineStopsAtTheLinesThatReachIt) {
    // Lines of 3, 1 and 3 cells: position 2 exists in the outer lines only.
    for (float z : {0.0f, kSpacing, 2 * kSpacing}) AddCell({0.0f, 0.0f, z});
    AddCell({kSpacing, 0.0f, 0.0f});
    for (float z : {0.0f, kSpacing, 2 * kSpacing}) AddCell({2 * kSpacing, 0.0f, z});
    Initiate();
    // The lines hold cells 0-2, 3 and 4-6. Cell 2 is at position 2, which the middle line lacks,
    // so the row steps over that line and goes on to cell 6.
    EXPECT_EQ(Indices(grid->GetRow(Cell(2))), (std::vector<int>{2, 6}));
}

TEST_F(BoardTest, CellsOffTheBoardHaveNoColumnAndNoRow) {
    BuildSquare(2, 2);
    engine::SceneObject& elsewhere = scene.CreateObject("Stray");
    // This cell is not under the grid's parent and was created after the grid was read, so no line
    // contains it. Asking for its lines must give empty lists, not fail.
    const Gridcell& stray = elsewhere.AddComponent<Gridcell>();
    EXPECT_TRUE(grid->GetColumn(stray).empty());
    EXPECT_TRUE(grid->GetRow(stray).empty());
}

TEST_F(BoardTest, HighlightComesAndGoesBackToTheCheckerboardColour) {
    BuildSquare(2, 1);
    Gridcell& dark = Cell(1);
    dark.ChangeHighLightColor();
    EXPECT_EQ(dark.renderer->materials[0], kHighlight);
    dark.ChangeOriginalColor();
    EXPECT_EQ(dark.renderer->materials[0], kDark);
    // Highlighting must not overwrite the remembered colour, or there would be nothing to go back
    // to.
    EXPECT_EQ(dark.originalColor, kDark);
}

TEST_F(BoardTest, GenerateGridLaysChildrenOutColumnByColumn) {
    // All cells start on one spot away from the layout, so each expected position, the height of 0
    // included, has to come from GenerateGrid. Five cells for 2 x 3 places also leave the last
    // column partly filled.
    for (int i = 0; i < 5; ++i) AddCell({9.0f, 9.0f, 9.0f});
    // Set directly instead of through Initiate, which would also read the cells as a finished
    // grid.
    grid->gridParent = engine::Ref<engine::SceneObject>(*gridParent);
    grid->gridSize = {2.0f, 3.0f};
    // The first number is the step along x between columns, the second the step along z within a
    // column: child 4 is column 1, row 1 and lands at (2, 0, 1).
    grid->spacing = {2.0f, 1.0f};
    grid->GenerateGrid();
    const std::vector<glm::vec3> expected{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {2, 0, 0}, {2, 0, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(gridParent->Child(i).transform().Position(), expected[i]) << "child " << i;
}

class LinkTest : public BoardTest {
protected:
    LinkTest() {
        // The base fixture has already made the scene and the grid at this point, so the one-cell
        // board can be built here.
        BuildSquare(1, 1);
        block = &scene.CreateObject("Block").AddComponent<Block>();
    }

    // Turns seconds into frames. The cast cuts off any fraction, so two extra frames make sure the
    // move has ended before its end position is checked.
    void RunFor(float seconds) {
        testsupport::TickFrames(scene, static_cast<int>(seconds / scene.clock().FixedStep()) + 2);
    }

    Block* block = nullptr;
};

TEST_F(LinkTest, LinkingToOnePointTiesCellAndBlockAndMovesTheBlock) {
    grid->Link(Cell(0), *block, glm::vec3(1.0f, 2.0f, 3.0f), 0.3f);
    // Cell and block know each other as soon as Link returns, before a single frame has run; only
    // the movement takes time.
    EXPECT_EQ(Cell(0).block, block);
    EXPECT_EQ(block->gridcell, &Cell(0));
    RunFor(0.3f);
    EXPECT_EQ(block->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(LinkTest, LinkingAlongAPathPassesItsPointsAndDeLinkUnties) {
    grid->Link(Cell(0), *block, std::vector<glm::vec3>{{0, 3, 0}, {2, 3, 0}, {2, 0, 0}}, 0.4f);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        testsupport::TickFrames(scene, 1);
        // The highest point has to be watched on the way, since the end position alone would not
        // show whether the path was followed.
        highest = std::max(highest, block->transform().Position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 1e-4f) << "a straight move to the end would stay on the ground";
    EXPECT_EQ(block->transform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));

    // Both directions must be cleared; a reference left on one side would keep the cell or the
    // block looking occupied.
    grid->DeLink(Cell(0), *block);
    EXPECT_FALSE(Cell(0).block);
    EXPECT_FALSE(block->gridcell);
}

}  // namespace
