/*
 * Covers a unit type's stored progress: loading and buying levels, locking and unlocking, choosing
 * a portrait, and the roster component that loads and saves all its types together. A level picks
 * a row of the upgrade table, and ReloadData copies that row's health and damage into the current
 * stats. Levels and locks live in PlayerPrefs under keys made from the type's name, so the tests
 * write keys to set up a state and read them back to see what was stored. Purchases also pass
 * through the static coin and data events.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/units/CharacterData.h"
#include "game/units/FileSaveSystem.h"
#include "testsupport/Frames.h"

namespace {

// A type with a three-level table in a scene with an empty preference store.
class CharacterDataTest : public ::testing::Test {
protected:
    CharacterDataTest() {
        knight.id = 3;
        knight.c_name = "Knight";
        // Each row starts with cost, health and damage, and level n uses row n - 1: level 2 costs
        // 300 and gives 115 health and 12 damage.
        knight.upgradeData = {{0, 100, 10, {}}, {300, 115, 12, {}}, {450, 132, 14, {}}};
        knight.ReloadData();
    }

    engine::Scene scene;
    CharacterData knight;
};

TEST_F(CharacterDataTest, LoadReadsTheStoredLevelAndItsStats) {
    knight.Load();
    EXPECT_EQ(knight.level, 1) << "never upgraded";
    EXPECT_EQ(knight.defaultHealth, 100);
    EXPECT_EQ(knight.defaultdamage, 10);

    // The level's key is the plain type name; the lock's key adds "lock" to it.
    PlayerPrefs::SetInt("Knight", 3);
    knight.Load();
    EXPECT_EQ(knight.level, 3);
    EXPECT_EQ(knight.defaultHealth, 132);
    EXPECT_EQ(knight.defaultdamage, 14);
}

TEST_F(CharacterDataTest, LoadKeepsADamagedStoredLevelWithinTheTable) {
    engine::LogCapture log;
    PlayerPrefs::SetInt("Knight", 99);
    knight.Load();
    // The stored 99 is brought down to 3, the number of rows, and a single warning reports it.
    EXPECT_EQ(knight.level, 3);
    EXPECT_EQ(knight.defaultHealth, 132);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(CharacterDataTest, BuyingALevelChargesThatLevelsEntryBeforeRaisingTheLevel) {
    engine::Object owner;
    // Paid in before the subscription below, so the handler hears only the purchases.
    Coins::SetCoins(1000);
    int levelWhenCharged = 0;
    int updates = 0;
    // Samples the level at the moment the coins change. Seeing 1 proves that the charge comes
    // first; raising the level first would make row 2 the price, 450 instead of 300.
    Coins::OnCoinUpdated.Subscribe(owner, [&](int) { levelWhenCharged = knight.level; });
    CharacterData::OnDataUpdated.Subscribe(owner, [&] { ++updates; });

    knight.LevelupData();
    EXPECT_EQ(Coins::GetCoin(), 700) << "entry 1, the cost of level 2";
    EXPECT_EQ(levelWhenCharged, 1);
    EXPECT_EQ(knight.level, 2);
    EXPECT_EQ(knight.defaultHealth, 115);
    EXPECT_EQ(knight.defaultdamage, 12);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Knight"), 2) << "stored by the purchase, before any subscriber reloads it";

    knight.LevelupData();
    // Level 3 is priced by row 2: 700 - 450 = 250.
    EXPECT_EQ(Coins::GetCoin(), 250);
    EXPECT_EQ(knight.level, 3);
    // The events are static and the handlers capture this test's locals by reference, so they must
    // be removed before those go out of scope.
    CharacterData::OnDataUpdated.UnsubscribeAll(owner);
    Coins::OnCoinUpdated.UnsubscribeAll(owner);
}

TEST_F(CharacterDataTest, BuyingAtTheHighestLevelIsRefusedAndChangesNothing) {
    engine::Object owner;
    int updates = 0;
    CharacterData::OnDataUpdated.Subscribe(owner, [&] { ++updates; });
    knight.level = 3;
    // Assigning the level does not touch the stats; this brings them to row 2, with 132 health.
    knight.ReloadData();
    Coins::SetCoins(5000);
    // Started after the setup, so the exact comparison below sees only what the refused purchase
    // logs.
    engine::LogCapture log;

    knight.LevelupData();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Max upgrade reached"});
    EXPECT_EQ(Coins::GetCoin(), 5000);
    EXPECT_EQ(knight.level, 3);
    EXPECT_EQ(knight.defaultHealth, 132);
    EXPECT_EQ(updates, 0);
    CharacterData::OnDataUpdated.UnsubscribeAll(owner);
}

TEST_F(CharacterDataTest, AddAndSubLevelStepOnceWithinTheTable) {
    struct Step {
        int from;
        bool add;
        bool moved;
        int to;
        int health;
    };
    // The second and fourth rows step past the top and the bottom of the table: the call returns
    // false, and level and stats stay as they were.
    const Step steps[] = {{2, true, true, 3, 132},
                          {3, true, false, 3, 132},
                          {2, false, true, 1, 100},
                          {1, false, false, 1, 100}};
    for (const Step& s : steps) {
        knight.level = s.from;
        knight.ReloadData();
        // The step itself happens inside this expectation, and the checks after it read the
        // result.
        EXPECT_EQ(s.add ? knight.AddLevel(1) : knight.SubLevel(1), s.moved)
            << s.from << (s.add ? " up" : " down");
        EXPECT_EQ(knight.level, s.to);
        EXPECT_EQ(knight.defaultHealth, s.health);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Knight")) << "the opponent's copies are never stored";
}

TEST_F(CharacterDataTest, TheFirstTypeIsUnlockedOnEveryQueryAndWritesItsKey) {
    CharacterData brawler;
    brawler.id = 0;
    brawler.c_name = "Brawler";
    // Asking is what writes the key: for id 0, IsLocked stores the unlock as a side effect.
    EXPECT_FALSE(brawler.IsLocked());
    EXPECT_EQ(PlayerPrefs::GetInt("Brawlerlock"), 1);

    EXPECT_TRUE(knight.IsLocked());
    EXPECT_FALSE(PlayerPrefs::HasKey("Knightlock")) << "only id 0 writes its key when asked";
}

TEST_F(CharacterDataTest, UnlockingStoresTheKeyAndWaitsForThePopup) {
    // This popup has no continue button, so its Show calls back at once, and islock is already
    // false when UnLock returns without a tick.
    scene.CreateObject("unlock popup").AddComponent<CharacterUnlockUI>();
    knight.UnLock(scene);
    EXPECT_EQ(PlayerPrefs::GetInt("Knightlock"), 1);
    EXPECT_FALSE(knight.IsLocked());
    EXPECT_FALSE(knight.islock) << "the popup's dismissal called back";

    // Unlocking a type that is already unlocked must not leave the flag raised either.
    knight.UnLock(scene);
    EXPECT_FALSE(knight.islock);
}

TEST_F(CharacterDataTest, UnlockingWithoutAPopupDoesNotLeaveTheMergeWaiting) {
    engine::LogCapture log;
    knight.UnLock(scene);
    // With no popup there is nobody to call back, so UnLock must not leave islock set; the unlock
    // is stored all the same and one warning is logged.
    EXPECT_FALSE(knight.islock);
    EXPECT_FALSE(knight.IsLocked());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(CharacterDataTest, ThePortraitIsTheModelOfTheCurrentLevelOrTheAuthoredSprite) {
    knight.characterSprite = "portrait_knight";
    engine::ModelPictures& pictures = scene.modelPictures();
    EXPECT_EQ(knight.Portrait(pictures), "portrait_knight") << "no views authored";
    // Views are picked by level - 1, like the table rows: level 2 shows the second view, while
    // level 3 is past the end and falls back to the sprite.
    knight.portraitViews = {{"unit_soldier_1", {}}, {"unit_soldier_2", {}}};
    knight.level = 2;
    const engine::ModelPictures::View* shown = pictures.Find(knight.Portrait(pictures));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mesh, "unit_soldier_2");
    // Asking again returns the same id, so a refresh does not change which picture a card refers
    // to.
    EXPECT_EQ(knight.Portrait(pictures), knight.Portrait(pictures)) << "one id per view";
    knight.level = 3;
    EXPECT_EQ(knight.Portrait(pictures), "portrait_knight") << "a level without a view";
}

// The roster singleton with two types, stored levels 2 and 1.
class FileSaveSystemTest : public ::testing::Test {
protected:
    FileSaveSystemTest() {
        for (CharacterData* data : {&brawler, &lancer}) {
            data->upgradeData = {{0, 100, 10, {}}, {300, 120, 12, {}}, {450, 140, 14, {}}};
        }
        brawler.c_name = "Brawler";
        lancer.id = 1;
        lancer.c_name = "Lancer";
        // Only the brawler has a stored level; the lancer has no key and so loads as level 1. This
        // must be stored before the first tick, when the roster loads.
        PlayerPrefs::SetInt("Brawler", 2);
        saves.characterDataList = {&brawler, &lancer};
    }

    engine::Scene scene;
    CharacterData brawler;
    CharacterData lancer;
    engine::SceneObject& object = scene.CreateObject("roster");
    FileSaveSystem& saves = object.AddComponent<FileSaveSystem>();
};

TEST_F(FileSaveSystemTest, LoadsEveryLevelBeforeTheFirstFrame) {
    testsupport::TickFrames(scene, 1);
    EXPECT_EQ(brawler.level, 2);
    EXPECT_EQ(brawler.defaultHealth, 120);
    EXPECT_EQ(lancer.level, 1);
    EXPECT_EQ(FileSaveSystem::Instance(), &saves);
}

TEST_F(FileSaveSystemTest, APurchaseStoresTheLevelOfEveryType) {
    testsupport::TickFrames(scene, 1);
    Coins::SetCoins(1000);
    lancer.LevelupData();
    EXPECT_EQ(Coins::GetCoin(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("Lancer"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Brawler"), 2);

    // An inactive roster no longer reacts to purchases, which leaves only the saving done by
    // LevelupData itself.
    object.SetActive(false);
    // The brawler in memory is still at level 2, so a save of the whole roster would overwrite
    // this 1 with a 2.
    PlayerPrefs::SetInt("Brawler", 1);
    lancer.LevelupData();
    EXPECT_EQ(PlayerPrefs::GetInt("Lancer"), 3) << "the purchase stores its own level";
    EXPECT_EQ(PlayerPrefs::GetInt("Brawler"), 1) << "the other types are saved only by the active roster";
}

TEST_F(FileSaveSystemTest, FindsTheFirstTypeWithAnId) {
    CharacterData twin;
    twin.id = 1;
    // Shares the lancer's id but comes later in the list, so the lookup must stop at the first
    // match; an id that nobody has gives null.
    saves.characterDataList.push_back(&twin);
    EXPECT_EQ(saves.GetCharacterDataById(1), &lancer);
    EXPECT_EQ(saves.GetCharacterDataById(7), nullptr);
    EXPECT_EQ(FileSaveSystem::filePath, "characterData.json");
}

}  // namespace
