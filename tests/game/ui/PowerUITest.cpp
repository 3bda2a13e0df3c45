#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/PanelOpacity.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/level/PowerEffects.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/ui/PowerUI.h"
#include "game/ui/PowerUIPanel.h"
#include "game/ui/UIManager.h"
#include "game/units/Character.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

using Effect = PowerEffects::Effect;

// The real game on a portrait screen; the power buttons of the HUD are pressed as a finger would, at
// their centres. Power 0 re-deals the tray, 1 gives an extra drop, 2 strikes the opponent's weakest.
class PowerUITest : public ::testing::Test {
protected:
    PowerUITest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        scene.SetScreenSize({540, 960});
    }
    ~PowerUITest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    // A returning player whose next level is `levelNumber` (1-based), between levels.
    void Return(int levelNumber, int coins) {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        scene.random().Seed(3);
        PlayerPrefs::SetInt(PrefKeys::Coins, coins);
        game.StartReturning(levelNumber - 1);
    }

    void StartLevel() {
        grid().Init();
        while (!grid().levelStartFinished) Tick();
    }

    // Runs until the player may use `effect`; false if that moment does not come.
    bool RunUntilReady(Effect effect) {
        for (int frame = 0; frame < 6000; ++frame) {
            if (effects().Ready(effect)) return true;
            Tick();
        }
        return false;
    }

    // A level past power `index`'s unlock, run until the player may use it; `count` uses stored.
    const PowerDef& ReadyToUse(std::size_t index, std::optional<int> count, int coins) {
        const PowerDef& def = game.Content().powers.at(index);
        Claim(def.name);
        if (count) PlayerPrefs::SetInt(PrefKeys::PowerCount(def.name), *count);
        Return(def.unlockLevel + 1, coins);
        StartLevel();
        EXPECT_TRUE(RunUntilReady(def.effect)) << "the player's turn never came";
        return def;
    }

    // Every power claimed, in a level past the last unlock, run until the player may use them.
    void StartWithEveryPower(int coins) {
        for (const PowerDef& def : game.Content().powers) Claim(def.name);
        Return(game.Content().powers.back().unlockLevel + 1, coins);
        StartLevel();
        ASSERT_TRUE(RunUntilReady(Effect::Redeal));
    }

    // A tap on each button does nothing: no power runs, no panel opens, no use is paid.
    void ExpectEveryTapIgnored() {
        for (std::size_t i = 0; i < 3; ++i) {
            Tap(Power(i));
            EXPECT_FALSE(grid().onUsingPowerState) << "power " << i;
            EXPECT_FALSE(InfoOpen()) << "power " << i;
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(Power(i).powerName), Power(i).startPowerCount),
                      Power(i).startPowerCount);
        }
    }

    void RunUntilThePowerIsDone() {
        for (int frame = 0; frame < 1200 && grid().onUsingPowerState; ++frame) Tick();
    }

    // Lets a bot drop one piece; false if it did not within a minute. Each drop has a bot of its own,
    // which knows nothing of the drops before it in the turn.
    bool DropAPiece(std::unique_ptr<Bot> player = Bot::Named("greedy")) {
        bot = std::make_unique<BotDriver>(std::move(player));
        for (int frame = 0; frame < 7200; ++frame) {
            Play();
            if (bot->TakeDrop()) return true;
        }
        return false;
    }

    // One frame with the last bot looking on: it closes the popup of a unit type a merge unlocked.
    void Play() {
        if (bot) bot->Act(scene);
        Tick();
        if (bot) bot->Observe(scene);
    }

    // Plays on until the turn is `side`'s; false if it does not come within ten seconds.
    bool PlayUntilTheTurnOf(GameChance side) {
        for (int frame = 0; frame < 1200 && grid().currentChance != side; ++frame) Play();
        return grid().currentChance == side;
    }

    void Tick(int frames = 1) { testsupport::TickFrames(scene, frames); }
    void Tap(const PowerUI& power) { testsupport::TapCentre(scene, power.button->object()); }

    static GridManager& grid() { return *GridManager::Instance(); }
    PowerEffects& effects() { return *scene.FindComponent<PowerEffects>(); }
    static PowerUI& Power(std::size_t i) { return *UIManager::Instance()->powerButtons.at(i); }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
    static void Claim(const std::string& power) { PlayerPrefs::SetInt(PrefKeys::PowerUnlockShown(power), 1); }
    static bool InfoOpen() { return Power(0).powerPanel->IsOpen(); }

    int OpponentUnits() const {
        int count = 0;
        for (const auto& block : GridManager::Instance()->blockList) {
            if (!block) continue;
            for (const auto& unit : block->characters) count += unit && unit->id == 1 && !unit->died ? 1 : 0;
        }
        return count;
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
    std::unique_ptr<BotDriver> bot;
};

// ---- the button's state by level and balance ----

struct StateCase {
    const char* name;
    int level;                 // the next level, from the unlock level
    bool announced;            // the unlock panel was closed
    std::optional<int> count;  // stored uses; none stored when empty
    int coins;                 // from the price
    const char* label;         // the locked look's label; empty when unlocked
    const char* countText;     // the badge; empty when hidden, "start" for the start count
    float alpha;
};

class PowerStateTest : public PowerUITest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PowerStateTest, TheButtonShowsItsStateForTheLevelAndTheWallet) {
    const StateCase& c = GetParam();
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const int unlock = game.Content().powers.front().unlockLevel;
    const int price = game.Content().powers.front().price;
    const std::string name = game.Content().powers.front().name;
    if (c.announced) Claim(name);
    if (c.count) PlayerPrefs::SetInt(PrefKeys::PowerCount(name), *c.count);
    Return(unlock + c.level, price + c.coins);
    const PowerUI& power = Power(0);

    const std::string label = c.label == std::string("Lvl") ? fmt::format("Lvl {}", unlock) : c.label;
    EXPECT_EQ(Shown(power.lockedObject), !label.empty());
    EXPECT_EQ(Shown(power.unLockedObject), label.empty());
    if (!label.empty()) {
        EXPECT_EQ(power.powerunlockLevelText->text, label);
    }
    const std::string count =
        c.countText == std::string("start") ? std::to_string(power.startPowerCount) : c.countText;
    EXPECT_EQ(Shown(power.PowerCountParent), !count.empty());
    if (!count.empty()) {
        EXPECT_EQ(power.powerCount->text, count);
    }
    const bool priced = label.empty() && count.empty();
    EXPECT_EQ(Shown(power.PowerBuyParent), priced);
    if (priced) {
        EXPECT_EQ(power.powerbuyAmount->text, std::to_string(price));
    }
    EXPECT_FLOAT_EQ(power.canvasGroup->alpha, c.alpha);
}

INSTANTIATE_TEST_SUITE_P(
    States, PowerStateTest,
    ::testing::Values(StateCase{"before_its_level", -2, false, std::nullopt, 0, "Lvl", "", 1.0f},
                      StateCase{"claim_at_its_level", 0, false, std::nullopt, 0, "Claim", "", 1.0f},
                      StateCase{"start_count_once_claimed", 0, true, std::nullopt, 0, "", "start", 1.0f},
                      StateCase{"stored_count", 1, true, 3, 0, "", "3", 1.0f},
                      StateCase{"price_one_coin_short", 1, true, 0, -1, "", "", PowerUI::kDimmed},
                      StateCase{"price_just_affordable", 1, true, 0, 0, "", "", 1.0f},
                      // A player past the level that announces it is not locked out for good.
                      StateCase{"past_its_level_unannounced", 1, false, std::nullopt, 0, "", "start", 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUITest, AGrantIsAddedOnceAtItsLevel) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = game.Content().powers.front();
    ASSERT_FALSE(def.grants.empty());
    Claim(def.name);
    PlayerPrefs::SetInt(PrefKeys::PowerCount(def.name), 1);
    Return(def.grants.front().level, 500);
    const int granted = 1 + def.grants.front().uses;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), granted);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerRewardClaimed(def.name)), 1);
    // Every wallet change and HUD reset runs the check again; the grant is not added again.
    Coins::SetCoins(10);
    UIManager::Instance()->Reset();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), granted);
    EXPECT_EQ(Power(0).powerCount->text, std::to_string(granted));
}

// ---- the unlock panel ----

TEST_F(PowerUITest, TheUnlockPanelHoldsTheBoardUntilItIsClaimed) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    Return(game.Content().powers.front().unlockLevel, 500);
    PowerUI& power = Power(0);
    grid().Init();
    for (int frame = 0; frame < 240 && !power.UnlockPanelOpen(); ++frame) Tick();
    ASSERT_TRUE(power.UnlockPanelOpen()) << "the panel opens 0.75 s into the level";
    EXPECT_FALSE(grid().canTap);
    EXPECT_EQ(power.powerunlockLevelText->text, "Claim");
    while (!grid().levelStartFinished) Tick();
    // A press on a tray piece reaches the panel, not the piece.
    const BlockSystem* piece = nullptr;
    for (int frame = 0; frame < 1200 && !piece; ++frame) {
        for (const auto& holder : grid().spawner->spawnHolders)
            if (holder && !holder->blocks.empty() && grid().currentChance == GameChance::Player)
                piece = holder.Get();
        if (!piece) Tick();
    }
    ASSERT_NE(piece, nullptr);
    const glm::vec2 at(
        engine::Camera::Main(scene)->WorldToScreenPoint(piece->blocks.front()->transform().Position()));
    scene.input().SetPointer(at, true);
    Tick();
    EXPECT_FALSE(piece->shouldMove) << "the board takes no taps";
    // Letting go over the dimmed world claims nothing; only the claim button does.
    scene.input().SetPointer(at, false);
    Tick(30);
    EXPECT_TRUE(power.UnlockPanelOpen());
    EXPECT_FALSE(grid().canTap);
    testsupport::TapCentre(scene, power.claimButton->object());
    Tick();
    EXPECT_FALSE(power.UnlockPanelOpen());
    EXPECT_TRUE(grid().canTap);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerUnlockShown(power.powerName)), 1);
    Tick(60);
    EXPECT_TRUE(Shown(power.unLockedObject));
    EXPECT_FLOAT_EQ(power.unLockedObject->transform().LocalScale().x, 1.0f) << "the icon popped in";
    scene.input().SetPointer(at, true);
    Tick();
    EXPECT_TRUE(piece->shouldMove) << "the piece is picked up now";
}

TEST_F(PowerUITest, PowersUnlockingOnTheSameLevelAreAnnouncedOneAfterAnother) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    auto& powers = game.Content().powers;
    powers.at(1).unlockLevel = powers.at(0).unlockLevel;
    Return(powers.at(0).unlockLevel, 500);
    grid().Init();
    for (int frame = 0; frame < 240 && !Power(0).UnlockPanelOpen(); ++frame) Tick();
    ASSERT_TRUE(Power(0).UnlockPanelOpen());
    EXPECT_FALSE(Power(1).UnlockPanelOpen()) << "one panel at a time";
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(Power(i).UnlockPanelOpen()) << "power " << i;
        Tick(60);
        testsupport::TapCentre(scene, Power(i).claimButton->object());
        Tick(2);
        EXPECT_FALSE(Power(i).UnlockPanelOpen()) << "power " << i;
    }
    EXPECT_TRUE(grid().canTap);
    EXPECT_FALSE(Power(2).UnlockPanelOpen());
}

TEST_F(PowerUITest, NothingIsUsedInTheClaimState) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    Return(game.Content().powers.front().unlockLevel, 500);
    PowerUI& power = Power(0);
    int actions = 0;
    power.powerAction = [&actions](PowerUI::Completion) { ++actions; };
    power.powerReady = nullptr;
    grid().Init();
    // Before the panel opens the button shows "Claim"; a tap there does nothing.
    Tick(2);
    Tap(power);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(InfoOpen());
}

// ---- use and payment ----

TEST_F(PowerUITest, AUseFromTheCountLeavesOneOfTwoStored) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = ReadyToUse(0, 2, 500);
    ASSERT_FALSE(HasFailure());
    Tap(Power(0));
    EXPECT_TRUE(InfoOpen()) << "the instruction shows while the power works";
    EXPECT_EQ(Power(0).powerPanel->powerInfo->text, def.instruction);
    RunUntilThePowerIsDone();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), 1);
    EXPECT_EQ(Power(0).powerCount->text, "1");
    EXPECT_EQ(Coins::GetCoin(), 500);
    EXPECT_FALSE(InfoOpen());
}

TEST_F(PowerUITest, ABoughtUseChargesThePriceAndLeavesTheCountAtZero) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = ReadyToUse(0, 0, game.Content().powers.at(0).price + 50);
    ASSERT_FALSE(HasFailure());
    Tap(Power(0));
    RunUntilThePowerIsDone();
    EXPECT_EQ(Coins::GetCoin(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name), -1), 0);
    EXPECT_EQ(Power(0).canvasGroup->alpha, PowerUI::kDimmed) << "50 coins no longer pay for another";
    // An unaffordable tap does nothing.
    ASSERT_TRUE(RunUntilReady(Effect::Redeal));
    Tap(Power(0));
    EXPECT_FALSE(grid().onUsingPowerState);
    EXPECT_FALSE(InfoOpen());
}

// The callback handed to the action pays once per use, and only what the wallet holds at that moment.
TEST_F(PowerUITest, ACallbackPaysOnceAndNeverTakesTheWalletBelowZero) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = ReadyToUse(0, 2, game.Content().powers.at(0).price);
    ASSERT_FALSE(HasFailure());
    PowerUI& power = Power(0);
    std::vector<PowerUI::Completion> handed;
    power.powerAction = [&handed](PowerUI::Completion used) { handed.push_back(std::move(used)); };
    Tap(power);
    ASSERT_EQ(handed.size(), 1u);
    handed[0]();
    handed[0]();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), 1) << "the second call deducts nothing";

    // The last use is bought... unless the price is gone from the wallet when the callback charges.
    Tap(power);
    handed[1]();
    ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), 0);
    Tap(power);
    ASSERT_EQ(handed.size(), 3u);
    Coins::SetCoins(-def.price + 1);
    handed[2]();
    EXPECT_EQ(Coins::GetCoin(), 1) << "nothing is charged that cannot be paid";
    handed[1]();
    EXPECT_EQ(Coins::GetCoin(), 1) << "a stale callback pays nothing";
}

// ---- the effects ----

TEST_F(PowerUITest, ANewHandReplacesEveryPieceOfTheTray) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ReadyToUse(0, std::nullopt, 0);
    ASSERT_FALSE(HasFailure());
    std::vector<engine::Ref<BlockSystem>> before = grid().spawner->spawnHolders;
    Tap(Power(0));
    EXPECT_TRUE(grid().onUsingPowerState);
    Tick();
    for (const auto& old : before) EXPECT_FALSE(old) << "the old pieces are gone";
    RunUntilThePowerIsDone();
    EXPECT_FALSE(grid().onUsingPowerState);
    for (const auto& piece : grid().spawner->spawnHolders) {
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->blocks.empty()) << "a fresh piece, grown and holding its units";
    }
    EXPECT_EQ(grid().currentChance, GameChance::Player) << "the turn is still the player's";
    EXPECT_TRUE(BlockSystem::singleMove);
    EXPECT_TRUE(DropAPiece()) << "and the player drops one of the new pieces";
}

// Drops only on empty cells, where a piece lands at once and passes the turn in the same frame.
class EmptyCellsBot : public Bot {
public:
    std::optional<BoardView::Move> Choose(const BoardView& view, engine::Random&) const override {
        for (const BoardView::Move& move : view.ValidMoves()) {
            const bool allEmpty = std::all_of(move.cells.begin(), move.cells.end(), [&](int cell) {
                return view.cells[static_cast<std::size_t>(cell)].units.empty();
            });
            if (allEmpty) return move;
        }
        return std::nullopt;
    }
};

struct FirstDrop {
    const char* name;
    std::unique_ptr<Bot> (*player)();
};

class PowerUIExtraMove : public PowerUITest, public ::testing::WithParamInterface<FirstDrop> {};

// Whether the first drop's squads merge for a while or land on empty cells and pass the turn at
// once, the player then drops again.
TEST_P(PowerUIExtraMove, KeepsTheTurnForOneMoreDrop) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    ReadyToUse(1, std::nullopt, 0);
    ASSERT_FALSE(HasFailure());
    const int moves = grid().CurrentLevelMoves();
    Tap(Power(1));
    RunUntilThePowerIsDone();
    EXPECT_FALSE(effects().Ready(Effect::ExtraMove)) << "one extra drop at a time";
    ASSERT_TRUE(DropAPiece(GetParam().player()));
    for (int frame = 0; frame < 1200 && !BlockSystem::singleMove; ++frame) Play();
    EXPECT_TRUE(BlockSystem::singleMove) << "a second piece may be picked up";
    EXPECT_EQ(grid().currentChance, GameChance::Player) << "the turn stayed";
    EXPECT_EQ(grid().CurrentLevelMoves(), moves);
    ASSERT_TRUE(DropAPiece());
    EXPECT_TRUE(PlayUntilTheTurnOf(GameChance::AI)) << "the second drop passes it";
}

INSTANTIATE_TEST_SUITE_P(Drops, PowerUIExtraMove,
                         ::testing::Values(FirstDrop{"Greedy", [] { return Bot::Named("greedy"); }},
                                           FirstDrop{"OnEmptyCells",
                                                     []() -> std::unique_ptr<Bot> {
                                                         return std::make_unique<EmptyCellsBot>();
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUITest, LightningStrikesTheOpponentsWeakestUnit) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = ReadyToUse(2, std::nullopt, 0);
    ASSERT_FALSE(HasFailure());
    // The weakest: the lowest in the merge chain, then the least health.
    const Character* weakest = nullptr;
    auto rank = [](const Character& c) {
        const auto& chain = GridManager::Instance()->OrderedCharacterDataList;
        return std::find(chain.begin(), chain.end(), c.characterData) - chain.begin();
    };
    for (const auto& block : grid().blockList) {
        for (const auto& unit : block->characters) {
            if (!unit || unit->id != 1) continue;
            if (!weakest || rank(*unit) < rank(*weakest) ||
                (rank(*unit) == rank(*weakest) && unit->Health() < weakest->Health()))
                weakest = unit.Get();
        }
    }
    ASSERT_NE(weakest, nullptr);
    const engine::Ref<Character> struck(const_cast<Character*>(weakest));
    const int opponents = OpponentUnits();
    Tap(Power(2));
    RunUntilThePowerIsDone();
    EXPECT_EQ(OpponentUnits(), opponents - 1);
    EXPECT_TRUE(!struck || struck->died) << "the weakest fell";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PowerCount(def.name)), def.startCount - 1);
    EXPECT_EQ(grid().currentChance, GameChance::Player);
}

TEST_F(PowerUITest, NoPowerIsUsedOnTheOpponentsTurn) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    StartWithEveryPower(5000);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(DropAPiece());
    ASSERT_TRUE(PlayUntilTheTurnOf(GameChance::AI));
    const std::vector<engine::Ref<BlockSystem>> tray = grid().spawner->spawnHolders;
    ExpectEveryTapIgnored();
    EXPECT_EQ(grid().spawner->spawnHolders, tray);
    EXPECT_EQ(grid().extraPlayerMoves, 0);
    EXPECT_EQ(Coins::GetCoin(), 5000);
}

TEST_F(PowerUITest, TheButtonsAreDimmedAndLockedOnceTheMovesAreSpent) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    StartWithEveryPower(5000);
    if (HasFatalFailure()) return;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(engine::PanelOpacity::EffectiveAlpha(Power(i).button->object()), 1.0f)
            << "power " << i;
        EXPECT_TRUE(Power(i).button->IsInteractable()) << "power " << i;
    }
    for (int frame = 0; frame < 36000 && grid().CurrentLevelMoves() > 0; ++frame) {
        if (grid().currentChance == GameChance::Player && BlockSystem::singleMove) {
            ASSERT_TRUE(DropAPiece());
        } else {
            Play();
        }
    }
    ASSERT_EQ(grid().CurrentLevelMoves(), 0) << "the moves were never spent";
    Tick(60);  // into the final battle
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LE(engine::PanelOpacity::EffectiveAlpha(Power(i).button->object()), PowerUI::kDimmed)
            << "power " << i;
        EXPECT_FALSE(Power(i).button->IsInteractable()) << "power " << i;
    }
    ExpectEveryTapIgnored();
    EXPECT_EQ(Coins::GetCoin(), 5000);

    // The next level's buttons are bright again.
    UIManager::Instance()->Reset();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Power(i).button->IsInteractable()) << "power " << i;
}

// A use granted to a button dimmed for its price shows it usable at once: uses in hand are never shown
// as unaffordable.
TEST_F(PowerUITest, AGrantToADimmedButtonBrightensIt) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    const PowerDef& def = game.Content().powers.front();
    ASSERT_FALSE(def.grants.empty());
    Claim(def.name);
    PlayerPrefs::SetInt(PrefKeys::PowerCount(def.name), 0);
    Return(def.grants.front().level - 1, def.price - 1);
    ASSERT_FLOAT_EQ(Power(0).canvasGroup->alpha, PowerUI::kDimmed) << "no use in hand and the price unpaid";

    // The level before the grant's is won: the next level's HUD is reset for it.
    SavedProgress::SetLevelIndex(def.grants.front().level - 1);
    UIManager::Instance()->Reset();
    EXPECT_EQ(Power(0).powerCount->text, std::to_string(def.grants.front().uses));
    EXPECT_FLOAT_EQ(Power(0).canvasGroup->alpha, 1.0f);
}

}  // namespace
