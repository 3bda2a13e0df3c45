#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ModelPictures.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/LevelStartEvents.h"
#include "game/ui/CharacterCard.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/UpgradePanel.h"
#include "game/units/CharacterData.h"
#include "game/units/FileSaveSystem.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// The ButtonAnimation's punch and wait, then the action: a tap buys 0.2 s after the press.
constexpr int kPressFrames = 36;

// A returning player on the map, saving to a file; the panel is opened by its button and its cards
// pressed as a finger would. Content may be edited before Open builds the scene.
class UpgradePanelTest : public ::testing::Test {
protected:
    void SetUp() override { Relaunch(); }

    // A new game on the same save file, as after quitting.
    void Relaunch() {
        game.reset();
        game = std::make_unique<testsupport::RealGame>();
        ASSERT_TRUE(game->Loaded()) << game->Error();
        game->Scene().SetPrefs(engine::SqlitePrefs::Open(directory.File("save.db")));
    }

    CharacterData& Type(const std::string& name) { return *game->Content().FindCharacter(name); }
    engine::Scene& Scene() { return game->Scene(); }

    // Builds the scene with `coins` in the wallet and opens the panel from the map.
    void Open(int coins) {
        game->StartReturning(3);
        game->RunUntilTheLoadingScreenHides();
        Coins::SetCoins(coins - Coins::GetCoin());
        map = MapCanvas::Instance();
        ASSERT_NE(map, nullptr);
        testsupport::TapCentre(Scene(), map->upgradeButton->object());
        testsupport::TickFrames(Scene(), 60);
        panel = map->upgradePanel.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
    }

    CharacterCard& Card(const std::string& name) { return *panel->CardOf(Type(name)); }

    void Buy(const std::string& name) {
        testsupport::TapCentre(Scene(), Card(name).upgradeButton->object());
        testsupport::TickFrames(Scene(), kPressFrames);
    }

    engine::test::TempDirectory directory;  // outlives the game that saves there
    std::unique_ptr<testsupport::RealGame> game;
    MapCanvas* map = nullptr;
    UpgradePanel* panel = nullptr;
};

TEST_F(UpgradePanelTest, ThePanelOpensWithACardPerTypeAndClosesThroughItsCross) {
    Open(1000);
    EXPECT_EQ(panel->characterUpradeCards.size(), game->Content().roster.size());
    CharacterCard& brawler = Card("Brawler");
    EXPECT_EQ(brawler.nameText->text, "Brawler");
    EXPECT_EQ(brawler.progressText->text, "0/9");
    EXPECT_FLOAT_EQ(brawler.progressBar->fillAmount, 0.0f);
    EXPECT_EQ(brawler.upgradeCostText->text, "300");
    EXPECT_TRUE(brawler.upgradeButton->interactable);
    EXPECT_EQ(panel->walletText->text, "1000");
    // The portrait is the type's model at its level, asked of the scene's model pictures.
    const engine::ModelPictures::View* view = Scene().modelPictures().Find(brawler.characterImage->sprite);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mesh, "unit_soldier_1");
    testsupport::TickFrames(Scene(), 120);
    EXPECT_EQ(brawler.healthText->text, "115") << "the next level's health, counted in";
    EXPECT_EQ(brawler.damageText->text, "12");

    // Left scrolled down, it opens again at its first card.
    panel->scrollRect->SetNormalizedPosition({0.0f, 0.0f});
    ASSERT_NE(panel->scrollContent->anchoredPosition.y, 0.0f);
    testsupport::TapCentre(Scene(), panel->closeButton->object());
    testsupport::TickFrames(Scene(), kPressFrames + 24);
    EXPECT_FALSE(panel->IsOpen());
    testsupport::TapCentre(Scene(), map->upgradeButton->object());
    testsupport::TickFrames(Scene(), 60);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->scrollContent->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(UpgradePanelTest, ALevelStartingWhileItIsOpenDoesNotPlayUnderIt) {
    Open(1000);
    LevelStartEvents::Starting.Raise();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(UpgradePanelTest, APurchaseChargesExactlyRaisesTheLevelAndSurvivesAReloadFromTheStore) {
    Open(1000);
    Buy("Brawler");
    CharacterCard& card = Card("Brawler");
    EXPECT_EQ(Coins::GetCoin(), 700);
    EXPECT_EQ(Type("Brawler").level, 2);
    EXPECT_EQ(card.progressText->text, "1/9");
    EXPECT_FLOAT_EQ(card.progressBar->fillAmount, 1.0f / 9.0f);
    EXPECT_EQ(card.upgradeCostText->text, "450");
    EXPECT_EQ(panel->walletText->text, "700");
    EXPECT_EQ(map->coinText->text, "700") << "the map's counter behind the panel";
    EXPECT_TRUE(card.upgradeParticles.front()->IsPlaying());
    EXPECT_EQ(Scene().modelPictures().Find(card.characterImage->sprite)->mesh, "unit_soldier_2")
        << "the portrait shows the new level's kit";

    Relaunch();
    Open(Coins::GetCoin());
    EXPECT_EQ(Coins::GetCoin(), 700);
    EXPECT_EQ(Type("Brawler").level, 2);
    EXPECT_EQ(Type("Brawler").defaultHealth, 115);
    EXPECT_EQ(Card("Brawler").progressText->text, "1/9");
}

// The success pattern is the won level's; a purchase is heard and shown, not felt like a win.
TEST_F(UpgradePanelTest, APurchaseGivesNoHaptic) {
    auto owned = std::make_unique<engine::RecordingHaptics>();
    const engine::RecordingHaptics& haptics = *owned;
    Scene().SetHaptics(std::move(owned));
    Open(1000);
    Buy("Brawler");
    testsupport::TickFrames(Scene(), 60);
    ASSERT_EQ(Type("Brawler").level, 2);
    EXPECT_TRUE(haptics.Pulses().empty());
}

TEST_F(UpgradePanelTest, ThePanelsReloadKeepsAPurchaseWhateverHeardItFirst) {
    Open(1000);
    // With the roster's save out of the way, the panel's reload from the store is the first to run.
    FileSaveSystem::Instance()->object().SetActive(false);
    Buy("Brawler");
    EXPECT_EQ(Type("Brawler").level, 2);
    EXPECT_EQ(Card("Brawler").progressText->text, "1/9");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::UnitLevel("Brawler")), 2);
}

// Whether `shown` is the first characters of `final` followed by what is left of `start` from there.
bool IsPartWay(const std::string& shown, const std::string& start, const std::string& final) {
    for (std::size_t n = 0; n <= final.size() && n <= shown.size(); ++n) {
        if (shown.compare(0, n, final, 0, n) == 0 && start.size() >= shown.size() &&
            shown.compare(n, std::string::npos, start, n, shown.size() - n) == 0)
            return true;
    }
    return false;
}

// A purchase refreshes every card. The cards it did not change keep their labels (a count still on
// its way from the opening goes on, it does not start again); the bought card's labels are rewritten
// from what they show, never blank.
TEST_F(UpgradePanelTest, ARefreshLeavesUnchangedLabelsAloneAndRewritesChangedOnesInPlace) {
    // From level 6 on, the health's digits change in a way that shows the new text coming in.
    PlayerPrefs::SetInt(PrefKeys::UnitLevel("Brawler"), 6);
    Open(10000);  // 0.3 s into the stats' 1 s count from the authored dash
    CharacterCard& bought = Card("Brawler");
    CharacterCard& other = Card("Lancer");
    const auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            testsupport::TickFrames(Scene(), 1);
            for (CharacterCard* card : {&bought, &other}) {
                ASSERT_FALSE(card->healthText->text.empty()) << card->data->c_name << ", frame " << frame;
                ASSERT_FALSE(card->damageText->text.empty()) << card->data->c_name << ", frame " << frame;
            }
        }
    };
    testsupport::TapCentre(Scene(), bought.upgradeButton->object());
    // Bought 0.5 s into the count: the lancer's count ends when it would have, 0.5 s later.
    watch(kPressFrames + 60);
    ASSERT_EQ(Type("Brawler").level, 7);
    EXPECT_EQ(other.healthText->text, std::to_string(Type("Lancer").upgradeData[1].upgradeHealth));
    EXPECT_EQ(other.damageText->text, std::to_string(Type("Lancer").upgradeData[1].upgradeDamage));
    testsupport::TickFrames(Scene(), 120);
    EXPECT_EQ(bought.healthText->text, std::to_string(Type("Brawler").upgradeData[7].upgradeHealth));

    // Settled: the next purchase touches the lancer not at all and rewrites the brawler in place.
    const std::string lancerHealth = other.healthText->text;
    const std::string before = bought.healthText->text;
    const std::string after = std::to_string(Type("Brawler").upgradeData[8].upgradeHealth);
    ASSERT_NE(before, after);
    testsupport::TapCentre(Scene(), bought.upgradeButton->object());
    bool partWay = false;
    for (int frame = 0; frame < kPressFrames + 130; ++frame) {
        testsupport::TickFrames(Scene(), 1);
        const std::string& shown = bought.healthText->text;
        ASSERT_TRUE(IsPartWay(shown, before, after)) << "frame " << frame << ": " << shown;
        partWay = partWay || (shown != before && shown != after);
        ASSERT_EQ(other.healthText->text, lancerHealth);
        EXPECT_FALSE(engine::Tweens::IsTweening(*other.healthText));
    }
    EXPECT_EQ(Type("Brawler").level, 8);
    EXPECT_TRUE(partWay) << "the new number came in a character at a time";
    EXPECT_EQ(bought.healthText->text, after);
}

// The wallet against the price of the brawler's level 2 (300).
struct Balance {
    const char* name;
    int coins;
    bool enabled;
    int levelAfterTap;
    int coinsAfterTap;
};

class UpgradeBalanceTest : public UpgradePanelTest, public ::testing::WithParamInterface<Balance> {};

TEST_P(UpgradeBalanceTest, TheButtonBuysOnlyWhatTheWalletCovers) {
    const Balance& c = GetParam();
    Open(c.coins);
    EXPECT_EQ(Card("Brawler").upgradeButton->interactable, c.enabled);
    Buy("Brawler");
    EXPECT_EQ(Type("Brawler").level, c.levelAfterTap);
    EXPECT_EQ(Coins::GetCoin(), c.coinsAfterTap);
}

INSTANTIATE_TEST_SUITE_P(Wallets, UpgradeBalanceTest,
                         ::testing::Values(Balance{"EqualToThePrice", 300, true, 2, 0},
                                           Balance{"OneShort", 299, false, 1, 299},
                                           Balance{"Plenty", 5000, true, 2, 4700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradePanelTest, ABalanceSpentElsewhereSinceTheRefreshBuysNothingAndGoesNoLower) {
    Open(1000);
    ASSERT_TRUE(Card("Brawler").upgradeButton->interactable);
    Coins::SetCoins(-900);  // the button is only as fresh as the panel's last refresh
    Buy("Brawler");
    EXPECT_EQ(Type("Brawler").level, 1);
    EXPECT_EQ(Coins::GetCoin(), 100);
    EXPECT_FALSE(Card("Brawler").upgradeButton->interactable);
}

TEST_F(UpgradePanelTest, ACardAtItsHighestLevelShowsItsTopStatsAndBuysNothing) {
    PlayerPrefs::SetInt(PrefKeys::UnitLevel("Brawler"), 9);
    Open(100000);
    Buy("Brawler");
    ASSERT_EQ(Type("Brawler").level, 10);
    EXPECT_EQ(Coins::GetCoin(), 100000 - 7690) << "the last entry's price";
    CharacterCard& card = Card("Brawler");
    EXPECT_FALSE(card.upgradeButton->interactable);
    EXPECT_EQ(card.progressText->text, "9/9");
    EXPECT_FLOAT_EQ(card.progressBar->fillAmount, 1.0f);
    EXPECT_EQ(card.upgradeCostText->text, CharacterCard::kMaxedText);
    EXPECT_EQ(card.statsCaption->text, CharacterCard::kTopLevelCaption) << "the stats are the top level's";
    testsupport::TickFrames(Scene(), 130);
    EXPECT_EQ(card.healthText->text, "352");
    EXPECT_EQ(card.damageText->text, "35");
    // A scripted click at the top buys nothing either.
    card.upgradeButton->interactable = true;
    Buy("Brawler");
    EXPECT_EQ(Type("Brawler").level, 10);
    EXPECT_EQ(Coins::GetCoin(), 100000 - 7690);
}

TEST_F(UpgradePanelTest, ALockedCardShowsItsLockStillPricesAndCannotBeBought) {
    Open(100000);
    CharacterCard& card = Card("Bowman");
    ASSERT_TRUE(Type("Bowman").IsLocked());
    EXPECT_TRUE(card.lockObject->ActiveSelf());
    EXPECT_FALSE(card.upgradeButton->interactable);
    EXPECT_EQ(card.upgradeCostText->text, "590");
    EXPECT_FALSE(Card("Brawler").lockObject->ActiveSelf());
    Buy("Bowman");
    EXPECT_EQ(Type("Bowman").level, 1);
    EXPECT_EQ(Coins::GetCoin(), 100000);
    // The overlay takes a tap even on a button left enabled.
    card.upgradeButton->interactable = true;
    Buy("Bowman");
    EXPECT_EQ(Type("Bowman").level, 1);
    // Even a button left enabled (as the card's own state test would) cannot buy a locked type.
    card.upgradeButton->interactable = true;
    card.CallUpgrade();
    EXPECT_EQ(Type("Bowman").level, 1);
    EXPECT_EQ(Coins::GetCoin(), 100000);
    EXPECT_FALSE(card.upgradeButton->interactable);
}

TEST_F(UpgradePanelTest, AOneLevelTableShowsAFullBarAndNothingToBuy) {
    Type("Lancer").upgradeData.resize(1);
    PlayerPrefs::SetInt(PrefKeys::UnitLock("Lancer"), 1);
    Open(100000);
    CharacterCard& card = Card("Lancer");
    EXPECT_FLOAT_EQ(card.progressBar->fillAmount, 1.0f);
    EXPECT_EQ(card.progressText->text, "0/0");
    EXPECT_FALSE(card.upgradeButton->interactable);
    EXPECT_EQ(card.upgradeCostText->text, CharacterCard::kMaxedText);
}

// The price of the brawler's next level as its button shows it.
struct Price {
    int cost;
    const char* shown;
};

class UpgradePriceTest : public UpgradePanelTest, public ::testing::WithParamInterface<Price> {};

TEST_P(UpgradePriceTest, ThePriceReadsInThousandsFromAThousandWithAPoint) {
    // A locale whose decimal separator is a comma, for the C and the C++ formatting alike.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const char* named = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    Type("Brawler").upgradeData[1].upgradeCost = GetParam().cost;
    Open(0);
    EXPECT_EQ(Card("Brawler").upgradeCostText->text, GetParam().shown) << (named ? named : "C numbers");
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(before);
}

INSTANTIATE_TEST_SUITE_P(Costs, UpgradePriceTest,
                         ::testing::Values(Price{999, "999"}, Price{1000, "1.0K"}, Price{1500, "1.5K"},
                                           Price{1049, "1.0K"}, Price{1050, "1.1K"}, Price{57890, "57.9K"},
                                           Price{9999999, "10000.0K"}, Price{0, "0"}),
                         [](const auto& info) { return "Cost" + std::to_string(info.param.cost); });

}  // namespace
