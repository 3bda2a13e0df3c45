/*
 * Checks which row and which entry of the draw table a number leads to, without spawning a block
 * or a unit. The fixture fills the table with marker templates whose names state row and entry, so
 * comparing a name is enough to see the path taken. The tests vary the unlock flags and current
 * level in PlayerPrefs, the levels of the rows and the result counts on the grid manager, and then
 * ask the table with a fixed number. The last test skips the table and checks the bounds of single
 * rows.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/units/CharacterData.h"

namespace {

// Five types and five rows. Row r draws "rNa" up to bound 50 and "rNb" above; its adjuster moves
// the first bound down to 20. A draw of 40 thus names the row and tells plain from adjusted odds.
class DrawTableTest : public ::testing::Test {
protected:
    static constexpr int kRows = 5;

    DrawTableTest() {
        for (int r = 0; r < kRows; ++r) {
            auto data = std::make_unique<CharacterData>();
            data->id = r;
            data->c_name = "type" + std::to_string(r);
            unitTemplates.push_back(std::make_unique<engine::Template>("unit:" + data->c_name, nullptr));
            data->Character = unitTemplates.back().get();
            // Has to happen before the move below, which leaves `data` null. The table keeps a
            // bare pointer while `roster` owns the object.
            table.allCharacters.push_back(data.get());
            roster.push_back(std::move(data));

            markers.push_back(std::make_unique<engine::Template>("r" + std::to_string(r) + "a", nullptr));
            markers.push_back(std::make_unique<engine::Template>("r" + std::to_string(r) + "b", nullptr));
            // The two markers just added are this row's a and b entries. Level 0 is reached from
            // the start, so by default only the unlock flags hold a row back.
            table.container.push_back(
                {0, {markers[markers.size() - 2].get(), markers.back().get()}, {50, 100}, {-30, 0}});
        }
    }

    // The key is the type's name followed by "lock"; the value 1 makes the type available.
    void Unlock(int type) { PlayerPrefs::SetInt(roster[static_cast<std::size_t>(type)]->c_name + "lock", 1); }
    void UnlockAll() {
        for (int r = 0; r < kRows; ++r) Unlock(r);
    }
    // Gives a null result a readable name, so a failed comparison prints it and does not
    // dereference it.
    static std::string Name(const engine::Template* drawn) { return drawn ? drawn->Name() : "(none)"; }

    engine::Scene scene;
    // No table call is handed this manager, yet its two counts choose between plain and adjusted
    // odds.
    GridManager& grid = scene.CreateObject("grid").AddComponent<GridManager>();
    // Elements are held by unique_ptr, so the pointers stored in the table stay valid while these
    // vectors grow.
    std::vector<std::unique_ptr<CharacterData>> roster;
    std::vector<std::unique_ptr<engine::Template>> unitTemplates;
    std::vector<std::unique_ptr<engine::Template>> markers;
    // Declared last and so destroyed first, before the data and templates it points to.
    CharacterProbabilityContainer table;
};

TEST_F(DrawTableTest, AllCharactersListsTheRosterTemplatesInOrder) {
    const std::vector<const engine::Template*> all = table.AllCharacters();
    ASSERT_EQ(all.size(), 5u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], roster[i]->Character);
}

TEST_F(DrawTableTest, PiecesDrawFromTheStageRowAndPrePlacedBlocksFromTheThirdAtMost) {
    EXPECT_EQ(Name(table.GetCharacterIndex(40, 0)), "r0a") << "only the first type is available";
    EXPECT_EQ(Name(table.GetClampedCharacter(40, 0)), "r0a");

    UnlockAll();
    EXPECT_EQ(Name(table.GetCharacterIndex(40, 0)), "r4a");
    EXPECT_EQ(Name(table.GetCharacterIndex(40, 1)), "r4a");
    // With all five types unlocked the stage row is 4, but a pre-placed block is held at row 2.
    EXPECT_EQ(Name(table.GetClampedCharacter(40, 0)), "r2a");
}

TEST_F(DrawTableTest, TheStageWalkStopsAtTheFirstTypeNotAvailable) {
    struct Case {
        const char* why;
        int currentLevel;
        std::vector<int> locked;
        std::vector<int> rowLevels;
        const char* expected;
    };
    // A locked type 2 keeps the draw at row 1 although types 3 and 4 behind it are unlocked. A
    // row's level counts as reached when the current level equals it: level 5 passes the row that
    // asks for 5, and in the last case level 3 admits row 3 and stops before row 4.
    const std::vector<Case> cases = {
        {"a locked type", 9, {2}, {0, 0, 0, 0, 0}, "r1a"},
        {"a type of a later level", 1, {}, {0, 0, 5, 0, 0}, "r1a"},
        {"its row's level reached", 5, {}, {0, 0, 5, 0, 0}, "r4a"},
        {"the last row's level not reached", 3, {}, {0, 1, 2, 3, 4}, "r3a"},
    };
    for (const Case& c : cases) {
        // Undoes the lock that the case before may have left in PlayerPrefs.
        UnlockAll();
        for (int type : c.locked)
            PlayerPrefs::SetInt(roster[static_cast<std::size_t>(type)]->c_name + "lock", 0);
        for (int r = 0; r < kRows; ++r)
            table.container[static_cast<std::size_t>(r)].level = c.rowLevels[static_cast<std::size_t>(r)];
        PlayerPrefs::SetInt("CurrentLevel", c.currentLevel);
        EXPECT_EQ(Name(table.GetCharacterIndex(40, 0)), c.expected) << c.why;
    }
}

TEST_F(DrawTableTest, EachSideSwitchesToTheAdjustedOddsAfterTwoOfItsResults) {
    struct Case {
        int loseCount, winUpgradeCount;
        const char* player;
        const char* opponent;
    };
    // Counts of 1 change nothing, 2 is enough. loseCount acts only on side 0 and winUpgradeCount
    // only on side 1, so {2, 0} moves the player to the b entry and leaves the opponent on a.
    const Case cases[] = {
        {0, 0, "r0a", "r0a"}, {1, 1, "r0a", "r0a"}, {2, 0, "r0b", "r0a"},
        {0, 2, "r0a", "r0b"}, {2, 3, "r0b", "r0b"},
    };
    for (const Case& c : cases) {
        grid.loseCount = c.loseCount;
        grid.winUpgradeCount = c.winUpgradeCount;
        EXPECT_EQ(Name(table.GetCharacterIndex(40, 0)), c.player) << c.loseCount << " failed levels";
        // Only the first type is available here, so both methods end in row 0 and the difference
        // comes from the side alone.
        EXPECT_EQ(Name(table.GetClampedCharacter(40, 1)), c.opponent) << c.winUpgradeCount << " wins";
        EXPECT_EQ(Name(table.GetCharacterIndex(40, 7)), "r0a") << "any other side draws plain";
    }
}

TEST_F(DrawTableTest, WithNoTypeAvailableADrawFallsBackToTheFirstRosterType) {
    table.container[0].level = 3;  // not reached at level index 0
    // The result is the type's own unit template and not a marker, so no row was drawn from.
    EXPECT_EQ(table.GetCharacterIndex(40, 0), roster[0]->Character);
    EXPECT_EQ(Name(table.GetClampedCharacter(40, 0)), "r0a") << "pre-placed blocks clamp to row 0";
}

TEST(DrawRowTest, EachEntryWinsTheValuesUpToItsCumulativeBound) {
    const engine::Template first("first", nullptr);
    const engine::Template second("second", nullptr);
    const CharacterProbabilityContainer::Container row{0, {&first, &second}, {60, 100}, {-20, 0}};
    int plainFirst = 0;
    int adjustedFirst = 0;
    // Runs through all 101 possible numbers. Bounds are inclusive: 0 to 60 gives 61 wins for the
    // first entry, and the adjusted bound 60 - 20 = 40 gives 41.
    for (int number = 0; number <= 100; ++number) {
        plainFirst += row.GetPlacementType(number) == &first ? 1 : 0;
        adjustedFirst += row.GetPlacementType(number, true) == &first ? 1 : 0;
    }
    EXPECT_EQ(plainFirst, 61);
    EXPECT_EQ(adjustedFirst, 41);

    // Here the bounds stop at 70, so the numbers from 71 up match no entry.
    const CharacterProbabilityContainer::Container partial{0, {&first, &second}, {30, 70}, {0, 0}};
    EXPECT_EQ(partial.GetPlacementType(0), &first);
    EXPECT_EQ(partial.GetPlacementType(100), &first) << "no bound reaches 100: the first entry";
}

}  // namespace
