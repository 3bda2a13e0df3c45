/*
 * Runs the real game, opens the settings panel from the HUD and checks what its buttons do to
 * icons, preferences, events, sound, haptics and the running level. A test calls Launch, which
 * stores the switches and then starts the game, next EnterLevel and then OpenPanel; settings and
 * grid are null until Launch has run. Presses go through taps on the screen, and each is followed
 * by enough simulated time for its animation. Restart tests also capture the log, where the
 * abandon line shows whether a level was really given up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/time/Clock.h"
#include "game/audio/GameSettings.h"
#include "game/audio/SoundBank.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/pieces/BlockSystem.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/HeardAudio.h"
#include "testsupport/RealGame.h"

namespace {

// The stored value is one lower than the grid's CurrentLevel: with 3 stored, the grid reads 4.
constexpr int kStoredLevel = 3;
// Compared with the log letter by letter, so it has to change together with the logged text.
constexpr const char* kAbandonLine = "Send Event Abondoned";

// The real game on a portrait screen with an audio device and haptics that keep what they were asked
// for; the panel is opened from the HUD's settings button and pressed on its own buttons.
class GameSettingsTest : public ::testing::Test {
protected:
    GameSettingsTest() {
        // The console level outlives a single test, which is why the destructor sets it to Warning
        // again.
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        auto heard = std::make_unique<testsupport::HeardAudio>();
        audio = heard.get();
        scene.SetAudioBackend(std::move(heard));
        auto felt = std::make_unique<engine::RecordingHaptics>();
        haptics = felt.get();
        scene.SetHaptics(std::move(felt));
        scene.SetScreenSize({540, 960});
        // The watcher subscribes before the game is launched, so events raised during the launch
        // would be counted as well.
        GameSettings::MusicStatusChanged.Subscribe(watcher, [this] { ++musicEvents; });
        GameSettings::SoundStatusChanged.Subscribe(watcher, [this] { ++soundEvents; });
        GameSettings::HapticStatusChanged.Subscribe(watcher, [this] { ++hapticEvents; });
    }
    ~GameSettingsTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    // For each switch 0 is on and 1 is off. The values are stored before StartReturning so that
    // the game comes up with them, and the pointers are looked up after it, when the game's
    // objects exist.
    void Launch(int music = 0, int sound = 0, int haptic = 0) {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        PlayerPrefs::SetInt(PrefKeys::Music, music);
        PlayerPrefs::SetInt(PrefKeys::Sound, sound);
        PlayerPrefs::SetInt(PrefKeys::Haptic, haptic);
        game.StartReturning(kStoredLevel);
        settings = scene.FindComponent<GameSettings>(true);
        ASSERT_NE(settings, nullptr);
        grid = GridManager::Instance();
    }

    void EnterLevel() { ASSERT_TRUE(game.EnterLevelFromTheMap()); }

    void RunFor(float seconds) { testsupport::RunFor(scene, seconds); }

    // Taps the screen at the button's centre and does not call the handler, so a button that is
    // not interactable can refuse the press.
    void Tap(const engine::Ref<engine::Button>& button) { testsupport::TapCentre(scene, button->object()); }

    // The HUD's button, its punch, the popup's growth.
    void OpenPanel() {
        Tap(UIManager::Instance()->settingsButton);
        // Half a second outlasts both animations. The scale check confirms that the growth is
        // over, so later taps meet buttons at their final size and place.
        RunFor(0.5f);
        ASSERT_TRUE(settings->Isopen);
        ASSERT_NEAR(settings->mainPanel->transform().LocalScale().x, GameSettings::kOpenScale, 1e-4f);
    }

public:
    // Per event, how often it was raised.
    int musicEvents = 0;
    // The counters are public because the SwitchCase table takes pointers to them from outside the
    // class.
    int soundEvents = 0;
    int hapticEvents = 0;

protected:
    // RESTART, its punch, and the question in its place.
    void AskToRestart() {
        // Needs the open panel. The 0.12 s wait just outlasts the button's 0.1 s punch, after
        // which the question appears.
        Tap(settings->reloadButton);
        RunFor(0.12f);
        ASSERT_TRUE(settings->RestartAsked());
        ASSERT_FALSE(settings->reloadButton->object().ActiveSelf())
            << "the question takes the button's place";
    }

    // Looks at the part that is shown and hidden, separately from the Isopen flag, so the tests
    // can check both.
    bool ContentShown() const { return settings->object().Child(0).ActiveSelf(); }
    // More than one would mean that a restart built a new level without removing the old.
    int LevelObjects() { return static_cast<int>(scene.FindComponents<LevelObject>(true).size()); }

    testsupport::RealGame game;
    // Refers into game, and watcher is created through it, so these three have to stay in this
    // order of declaration.
    engine::Scene& scene = game.Scene();
    testsupport::HeardAudio* audio = nullptr;
    engine::RecordingHaptics* haptics = nullptr;
    GameSettings* settings = nullptr;
    GridManager* grid = nullptr;
    engine::SceneObject& watcher = scene.CreateObject("watcher");
};

// ---- the icons show what is stored ----

struct StoredCase {
    // Non-zero means switched off, as in the preferences.
    const char* name;
    int music, sound, haptic;
};

// Found by GoogleTest through the parameter's type, so it must stay in the same namespace; a
// failing case is then printed by its name.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredSwitches : public GameSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitches, TheIconsShowTheStoredSwitchesWhenThePanelOpens) {
    const StoredCase& c = GetParam();
    Launch(c.music, c.sound, c.haptic);
    EnterLevel();
    EXPECT_FALSE(ContentShown()) << "the popup starts closed";
    OpenPanel();
    // The stored value picks the sprite: "music_muted" stores 1, 0, 0 and so expects "music_off",
    // "sound" and "vibration".
    EXPECT_EQ(settings->musicImage->sprite, c.music ? "music_off" : "music");
    EXPECT_EQ(settings->soundImage->sprite, c.sound ? "sound_off" : "sound");
    EXPECT_EQ(settings->hapticImage->sprite, c.haptic ? "vibration_off" : "vibration");
    // The watcher has counted since before the launch, so exactly 1 also shows that nothing raised
    // this event before the panel opened.
    EXPECT_EQ(hapticEvents, 1) << "opening announces the haptics switch";
    // The music plays from the launch, muted or not; in a level it is the second track.
    const testsupport::HeardAudio::Voice* music = audio->Playing(SoundBank::kMainMusic2);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, c.music ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Launches, StoredSwitches,
                         ::testing::Values(StoredCase{"all_on", 0, 0, 0}, StoredCase{"music_muted", 1, 0, 0},
                                           StoredCase{"sound_off", 0, 1, 0},
                                           StoredCase{"haptics_off", 0, 0, 1},
                                           StoredCase{"all_off", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the switches ----

struct SwitchCase {
    // Pointers to members let one test body serve the three switches. The table is built before a
    // game exists, so it can name a member but not the object, which the test supplies after
    // Launch. The strings on and off are sprite names.
    const char* name;
    engine::Ref<engine::Button> GameSettings::*button;
    engine::Ref<engine::Image> GameSettings::*icon;
    const char* key;
    int GameSettingsTest::*events;
    const char* on;
    const char* off;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchPresses : public GameSettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchPresses, TwoPressesFlipTheKeyAndBackRaisingTheEventEachTime) {
    const SwitchCase& c = GetParam();
    Launch();
    EnterLevel();
    OpenPanel();
    // Read after opening the panel, because opening already raises the haptics event once. The
    // presses are counted from here: before + 1, then before + 2.
    const int before = this->*c.events;
    engine::SceneObject& pressed = (settings->*c.button)->object();
    Tap(settings->*c.button);
    testsupport::TickFrames(scene, 1);
    EXPECT_LT(pressed.transform().LocalScale().x, 1.0f) << "the press punches the switch";
    // No vibrato: one squash and back over the punch's whole 0.1 s, still deep three quarters through.
    RunFor(0.065f);
    EXPECT_LT(pressed.transform().LocalScale().x, 0.8f) << "one slow swing, not a quick one and a rest";
    // The fallback of -1 makes a missing key fail here; Launch stored 0, so the first press gives
    // 1 and the second 0.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_EQ((settings->*c.icon)->sprite, c.off);
    EXPECT_EQ(this->*c.events, before + 1);
    // Lets the punch finish, so that the second tap lands on a switch at rest.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(pressed.transform().LocalScale().x, 1.0f) << "back after 0.1 s";
    Tap(settings->*c.button);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << "the first value again";
    EXPECT_EQ((settings->*c.icon)->sprite, c.on);
    EXPECT_EQ(this->*c.events, before + 2);
    EXPECT_TRUE(settings->Isopen) << "the panel stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchPresses,
    ::testing::Values(SwitchCase{"music", &GameSettings::musicButton, &GameSettings::musicImage,
                                 PrefKeys::Music, &GameSettingsTest::musicEvents, "music", "music_off"},
                      SwitchCase{"sound", &GameSettings::soundButton, &GameSettings::soundImage,
                                 PrefKeys::Sound, &GameSettingsTest::soundEvents, "sound", "sound_off"},
                      SwitchCase{"haptics", &GameSettings::hapticButton, &GameSettings::hapticImage,
                                 PrefKeys::Haptic, &GameSettingsTest::hapticEvents, "vibration",
                                 "vibration_off"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSettingsTest, MutedMusicKeepsPlayingAtVolumeZeroAndSoundOffSilencesTheEffects) {
    Launch();
    EnterLevel();
    OpenPanel();
    // A level plays the second track.
    const testsupport::HeardAudio::Voice* music = audio->Playing(SoundBank::kMainMusic2);
    ASSERT_NE(music, nullptr);
    Tap(settings->musicButton);
    // The same address means that the voice was kept; muting by stopping and restarting would lose
    // the place in the track.
    ASSERT_EQ(audio->Playing(SoundBank::kMainMusic2), music) << "the same voice goes on";
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    Tap(settings->musicButton);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_EQ(std::count(audio->started.begin(), audio->started.end(), SoundBank::kMainMusic2), 1)
        << "never restarted";

    // Sound off: the next press of a switch is not heard; sound on again: it is.
    Tap(settings->soundButton);
    // Read after the tap that turns the sound off, so anything that press started is already
    // counted.
    const std::size_t started = audio->started.size();
    Tap(settings->musicButton);
    EXPECT_EQ(audio->started.size(), started) << "no click with the sound off";
    Tap(settings->soundButton);
    // The press that switches the sound back on is itself heard, with no further tap needed.
    EXPECT_GT(audio->started.size(), started);
}

TEST_F(GameSettingsTest, SwitchingHapticsOnPulsesOnceAndSwitchingThemOffDoesNot) {
    // Starts with haptics off, so that the first press is the one that switches them on.
    Launch(0, 0, 1);
    EnterLevel();
    OpenPanel();
    // Drops pulses recorded on the way here, leaving the switch's own as the only ones expected.
    haptics->Clear();
    Tap(settings->hapticButton);
    RunFor(0.05f);
    EXPECT_EQ(haptics->Pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Medium});
    Tap(settings->hapticButton);
    RunFor(0.2f);
    EXPECT_EQ(haptics->Pulses().size(), 1u) << "off gives none";
}

// ---- restart ----

TEST_F(GameSettingsTest, RestartMidTurnAbandonsThenStartsTheSameLevelAgainBehindTheLoadingScreen) {
    Launch();
    EnterLevel();
    OpenPanel();
    // Kept to show that the old level still stands while the doors close, and compared no later
    // than that.
    const LevelObject* before = grid->LevelObject.Get();
    ASSERT_TRUE(settings->reloadButton->interactable);
    engine::LogCapture log;
    AskToRestart();
    // The expected course after this tap: the loading screen and the abandon line within 0.12 s,
    // the panel gone 0.4 s later, and the level starting within another second.
    Tap(settings->confirmRestartButton);
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowing()) << "not before the 0.1 s punch";
    EXPECT_FALSE(log.Contains(kAbandonLine));
    RunFor(0.12f);
    EXPECT_TRUE(LoadingScreen::Instance()->IsShowing());
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find(kAbandonLine) == 0; }),
              1);
    EXPECT_EQ(grid->LevelObject.Get(), before) << "torn down only behind the closed doors";
    RunFor(0.4f);
    EXPECT_FALSE(ContentShown()) << "the panel shrank away";
    EXPECT_FALSE(settings->Isopen);
    RunFor(1.0f);
    EXPECT_TRUE(grid->LevelStarting()) << "the same level starts again";
    // Ends as soon as the level is up; the check after it fails if 600 frames were not enough.
    for (int frame = 0; frame < 600 && !grid->levelStartFinished; ++frame) testsupport::TickFrames(scene, 1);
    EXPECT_TRUE(grid->levelStartFinished);
    EXPECT_EQ(LevelObjects(), 1);
    // Restarting must not move the player on: the grid reads 3 + 1 = 4 and the stored level is
    // still 3.
    EXPECT_EQ(grid->CurrentLevel, kStoredLevel + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentLevel), kStoredLevel);
}

// RESTART loses the level's progress, so it only asks; backing out keeps the level as it was, and
// closing the panel forgets the question.
TEST_F(GameSettingsTest, RestartAsksFirstCancelKeepsTheLevelAndOnlyTheConfirmRestarts) {
    Launch();
    EnterLevel();
    OpenPanel();
    const LevelObject* level = grid->LevelObject.Get();
    engine::LogCapture log;
    EXPECT_FALSE(settings->RestartAsked()) << "the panel opens on the plain button";
    AskToRestart();
    Tap(settings->cancelRestartButton);
    // As long as the confirmed restart at the end of this test takes to reach a starting level
    // (0.2 + 1.3 s), so a restart set off by cancelling would show by now.
    RunFor(1.5f);
    EXPECT_FALSE(settings->RestartAsked());
    EXPECT_TRUE(settings->reloadButton->object().ActiveSelf());
    EXPECT_TRUE(settings->Isopen) << "backing out keeps the panel";
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowing());
    EXPECT_FALSE(log.Contains(kAbandonLine));
    EXPECT_EQ(grid->LevelObject.Get(), level);

    // Asked, then the panel closed and opened again: RESTART asks anew.
    AskToRestart();
    // Closes the panel with the question still open, the case in which a remembered question would
    // greet the player at the next opening.
    Tap(settings->closeButton);
    RunFor(0.5f);
    ASSERT_FALSE(settings->Isopen);
    OpenPanel();
    EXPECT_FALSE(settings->RestartAsked());
    EXPECT_EQ(grid->LevelObject.Get(), level);

    AskToRestart();
    Tap(settings->confirmRestartButton);
    RunFor(0.2f);
    EXPECT_TRUE(LoadingScreen::Instance()->IsShowing()) << "the confirm restarts";
    RunFor(1.3f);
    EXPECT_TRUE(grid->LevelStarting()) << "the same level starts again";
    // The same capture was without this line after the cancel, so the confirmed restart accounts
    // for it.
    EXPECT_TRUE(log.Contains(kAbandonLine));
}

TEST_F(GameSettingsTest, RestartDoesNothingWhileAResultScreenShows) {
    Launch();
    EnterLevel();
    OpenPanel();
    engine::LogCapture log;
    grid->Levelfail();  // as the F key decides it
    ResultScreens* screens = ResultScreens::Instance();
    // The result screen does not come up in the same frame as the verdict, so the test waits for
    // it, up to 600 frames.
    for (int frame = 0; frame < 600 && !screens->Showing(); ++frame) testsupport::TickFrames(scene, 1);
    ASSERT_TRUE(screens->Showing());
    RunFor(0.1f);
    EXPECT_FALSE(settings->reloadButton->interactable) << "the button reads as cannot";
    Tap(settings->reloadButton);
    // Calls the handler past the button: greying the button out is not enough, the handler must
    // refuse as well.
    settings->ReloadButtonClicked();  // however it is reached
    RunFor(1.5f);
    EXPECT_FALSE(log.Contains(kAbandonLine));
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowing());
    EXPECT_TRUE(screens->Showing()) << "the result screen is left only through its own buttons";
    EXPECT_TRUE(grid->LevelObject);
    EXPECT_TRUE(settings->Isopen);
}

TEST_F(GameSettingsTest, RestartDoesNothingWhileTheLevelStartsAndServesOnceItHasStarted) {
    Launch();
    game.RunUntilTheLoadingScreenHides();
    MapCanvas* map = MapCanvas::Instance();
    // The tap goes to the parent of the battle label, which starts the match.
    testsupport::TapCentre(scene, *map->battleText->object().Parent());
    // The matchmaking screen leaves the level start running under the HUD.
    for (int frame = 0; frame < 1200 && (map->matchmaking->IsOpen() || !grid->LevelStarting()); ++frame)
        testsupport::TickFrames(scene, 1);
    // The loop can also end on its frame limit, and the rest is meaningless unless the level is
    // still starting.
    ASSERT_TRUE(grid->LevelStarting());
    OpenPanel();
    // Opening the panel took half a second, so the state is confirmed again before the refusal is
    // tested.
    ASSERT_TRUE(grid->LevelStarting()) << "still starting";
    EXPECT_FALSE(settings->reloadButton->interactable);
    engine::LogCapture log;
    Tap(settings->reloadButton);
    settings->ReloadButtonClicked();  // however it is reached
    for (int frame = 0; frame < 600 && !grid->levelStartFinished; ++frame) testsupport::TickFrames(scene, 1);
    ASSERT_TRUE(grid->levelStartFinished);
    EXPECT_FALSE(log.Contains(kAbandonLine));
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowing());
    // A restart accepted during the start would have shown up as a second level, a loading screen
    // or an abandon line.
    EXPECT_EQ(LevelObjects(), 1) << "one level, started once";
    // One more frame lets the panel take note of the finished start before its button is read.
    testsupport::TickFrames(scene, 1);
    EXPECT_TRUE(settings->reloadButton->interactable) << "the level is in play";
}

// ---- the panel is modal ----

TEST_F(GameSettingsTest, TheOpenPanelKeepsTheFingerOffTheBoardAndClosingGivesItBack) {
    // A fixed seed, set before the launch, keeps what is drawn from the scene's random source the
    // same from run to run.
    scene.random().Seed(3);
    Launch();
    EnterLevel();
    // Waits until it is the player's turn and a move is allowed. Otherwise the bot's failure to
    // drop a piece could be blamed on the turn and not on the panel.
    for (int frame = 0;
         frame < 2400 && !(grid->currentChance == GameChance::Player && BlockSystem::singleMove); ++frame)
        testsupport::TickFrames(scene, 1);
    ASSERT_EQ(grid->currentChance, GameChance::Player);
    OpenPanel();
    // Lets the bot play for at most the given number of frames and returns its first drop, or an
    // empty optional. Within a frame the order counts: Act gives the input, the tick lets the
    // scene handle it, and Observe looks at the result before a drop is taken.
    const auto play = [this](int frames) {
        // A new driver for each call, so that nothing from the blocked attempt carries over into
        // the second one.
        BotDriver driver(Bot::Named("greedy"));
        std::optional<BotDriver::Drop> drop;
        for (int frame = 0; frame < frames && !drop; ++frame) {
            driver.Act(scene);
            testsupport::TickFrames(scene, 1);
            driver.Observe(scene);
            drop = driver.TakeDrop();
        }
        return drop;
    };
    const std::size_t blocks = grid->blockList.size();
    // An empty optional reads as false, so this expects no drop in 240 frames; the unchanged block
    // count and the unspent move back it up.
    EXPECT_FALSE(play(240)) << "no piece is picked up under the panel";
    EXPECT_EQ(grid->blockList.size(), blocks);
    EXPECT_TRUE(BlockSystem::singleMove) << "the move is still the player's";

    Tap(settings->closeButton);
    RunFor(0.4f);
    ASSERT_FALSE(ContentShown());
    // The counterpart that gives the first check its meaning: the same bot on the same board does
    // drop a piece once nothing covers it.
    EXPECT_TRUE(play(600)) << "the same finger drops a piece once the panel is gone";
}

}  // namespace
