/*
 * Opens and closes the settings popup, flips the stored switches and restarts the level after a
 * confirming question. A switch press goes through Toggle, which stores the new value before the
 * matching event is raised, because listeners read the store and get no value with the event. A
 * restart press passes CanRestart, plays a punch, then goes on to AskRestart or Restart; both test
 * CanRestart again, since the level can end meanwhile. With a panel to shrink, Isopen stays true
 * until the closing shrink has finished.
 */
#include "game/audio/GameSettings.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kShowScale = 0.5f;
constexpr float kScaleTime = 0.3f;
constexpr float kPunch = -0.5f;
constexpr float kPunchTime = 0.1f;

// True means switched off: the store holds 0 for on and 1 for off. A key never written reads as 0,
// so a switch starts on.
bool Stored(const char* key) {
    return PlayerPrefs::GetInt(key, 0) != 0;
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (auto* shown = image.Get()) shown->sprite = sprite;
}

// After the switch has flipped, so that switching sound on is heard and switching it off is not.
void ClickSound() {
    AudioManager::PlayNamed(SoundNames::Button);
}

}  // namespace

std::vector<std::string> GameSettings::MissingReferences() const {
    const std::pair<bool, const char*> widgets[] = {{bool(mainPanel), "mainPanel"},
                                                    {bool(soundButton), "soundButton"},
                                                    {bool(hapticButton), "hapticButton"},
                                                    {bool(reloadButton), "reloadButton"},
                                                    {bool(musicImage), "musicImage"},
                                                    {bool(soundImage), "soundImage"},
                                                    {bool(hapticImage), "hapticImage"},
                                                    {bool(restartConfirm), "restartConfirm"},
                                                    {bool(confirmRestartButton), "confirmRestartButton"},
                                                    {bool(cancelRestartButton), "cancelRestartButton"}};
    std::vector<std::string> missing;
    for (const auto& [present, name] : widgets) {
        if (!present) missing.emplace_back(name);
    }
    if (object().ChildCount() == 0) missing.emplace_back("the popup's content (the first child)");
    return missing;
}

// With a panel set, Hide plays its shrink here too, so the content goes inactive kScaleTime later
// and not within Start.
void GameSettings::Start() {
    SetButtons();
    Hide();
}

void GameSettings::Update() {
    if (!Isopen) return;
    const bool canRestart = CanRestart();
    if (auto* reload = reloadButton.Get()) reload->interactable = canRestart;
    if (auto* confirm = confirmRestartButton.Get()) confirm->interactable = canRestart;
}

// The music and close buttons get no listener here, as the panel's builder binds them. A second
// listener on the music button would flip the switch twice per press, 0 to 1 and back to 0.
void GameSettings::SetButtons() {
    if (auto* button = soundButton.Get()) button->AddListener([this] { SoundButtonClicked(); });
    if (auto* button = hapticButton.Get()) button->AddListener([this] { HapticButtonClicked(); });
    if (auto* button = reloadButton.Get()) button->AddListener([this] { ReloadButtonClicked(); });
    if (auto* button = confirmRestartButton.Get()) button->AddListener([this] { ConfirmRestartClicked(); });
    if (auto* button = cancelRestartButton.Get()) button->AddListener([this] { CancelRestartClicked(); });
}

engine::SceneObject* GameSettings::Content() {
    return object().ChildCount() > 0 ? &object().Child(0) : nullptr;
}

// Isopen is still true during the closing shrink, so a click then starts the shrink again instead
// of reopening.
void GameSettings::Click() {
    if (Isopen) {
        Hide();
    } else {
        Show();
    }
}

void GameSettings::Show() {
    Isopen = true;
    if (auto* content = Content()) content->SetActive(true);
    // A shrink still running must not hide the popup just opened.
    scaling.Kill();
    if (auto* panel = mainPanel.Get()) {
        // Growth starts at half size, not at whatever scale a stopped shrink left: 0.5 to 0.86742
        // in 0.3 seconds.
        panel->transform().SetLocalScale(glm::vec3(kShowScale));
        scaling = engine::Tweens::ScaleTo(panel->transform(), kOpenScale, kScaleTime).SetEase(showEase);
    }
    ShowStoredSwitches();
    HapticStatusChanged.Raise();
    // A question left open when the popup closed is not asked again.
    ShowRestartQuestion(false);
    if (auto* reload = reloadButton.Get()) reload->interactable = CanRestart();
}

// Every icon shows its stored switch, so a game muted in an earlier session does not read as on.
void GameSettings::ShowStoredSwitches() {
    SetSprite(musicImage, Stored(PrefKeys::Music) ? musciDisabledSprite : musciEnabledSprite);
    SetSprite(soundImage, Stored(PrefKeys::Sound) ? soundDisbledSprite : soundEnabledSprite);
    SetSprite(hapticImage, Stored(PrefKeys::Haptic) ? hapticDisabledSprite : hapticEnabledSprite);
}

// Without a panel there is nothing to animate and the popup closes at once. With one, the content
// must stay active until the shrink completes, or the animation would not be seen.
void GameSettings::Hide() {
    scaling.Kill();
    auto* panel = mainPanel.Get();
    if (!panel) {
        if (auto* content = Content()) content->SetActive(false);
        Isopen = false;
        return;
    }
    // The component may be gone when the tween ends, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<GameSettings> self(this);
    scaling =
        engine::Tweens::ScaleTo(panel->transform(), 0.0f, kScaleTime).SetEase(hideEase).OnComplete([self] {
            GameSettings* settings = self.Get();
            if (!settings) return;
            if (auto* content = settings->Content()) content->SetActive(false);
            settings->Isopen = false;
        });
}

// The empty tween returned for a missing button tells AfterPunch that there is nothing to wait
// for.
engine::Tween GameSettings::Punch(const engine::Ref<engine::Button>& pressed) {
    auto* button = pressed.Get();
    if (!button) return {};
    engine::Transform& scaled = button->transform();
    // A second press can land in mid-punch. Stopping the old tween and resetting the scale to 1
    // keeps the button from settling at a part-squashed size.
    engine::Tweens::Kill(scaled.Object());
    scaled.SetLocalScale(glm::vec3(1.0f));
    // No vibrato, no elasticity: one squash and back over the whole punch.
    return engine::Tweens::PunchScale(scaled, glm::vec3(kPunch), kPunchTime, 0, 0.0f);
}

// Stored 0 (on) becomes 1, the icon takes offSprite and the result is false; stored 1 becomes 0,
// with onSprite and true.
bool GameSettings::Toggle(const engine::Ref<engine::Button>& pressed, const char* key,
                          const engine::Ref<engine::Image>& icon, const std::string& onSprite,
                          const std::string& offSprite) {
    Punch(pressed);
    const bool wasSet = Stored(key);
    PlayerPrefs::SetInt(key, wasSet ? 0 : 1);
    // Every switch is on at 0.
    SetSprite(icon, wasSet ? onSprite : offSprite);
    return wasSet;
}

void GameSettings::MusicButtonClicked() {
    Toggle(musicButton, PrefKeys::Music, musicImage, musciEnabledSprite, musciDisabledSprite);
    MusicStatusChanged.Raise();
    ClickSound();
}

void GameSettings::SoundButtonClicked() {
    Toggle(soundButton, PrefKeys::Sound, soundImage, soundEnabledSprite, soundDisbledSprite);
    SoundStatusChanged.Raise();
    ClickSound();
}

void GameSettings::HapticButtonClicked() {
    // Read after the store: the pulse that confirms haptics are back on plays.
    if (Toggle(hapticButton, PrefKeys::Haptic, hapticImage, hapticEnabledSprite, hapticDisabledSprite)) {
        if (auto* vib = VibManagerScript::Instance())
            vib->Vibrate(VibManagerScript::VibraionStyles::Medium, 0.0f);
    }
    HapticStatusChanged.Raise();
    ClickSound();
}

void GameSettings::ReloadButtonClicked() {
    if (!CanRestart()) return;
    ClickSound();
    AfterPunch(reloadButton, &GameSettings::AskRestart);
}

void GameSettings::ConfirmRestartClicked() {
    if (!CanRestart()) return;
    ClickSound();
    AfterPunch(confirmRestartButton, &GameSettings::Restart);
}

// Has no CanRestart test, so the question can still be dismissed after the level has ended under
// it.
void GameSettings::CancelRestartClicked() {
    ClickSound();
    Punch(cancelRestartButton);
    ShowRestartQuestion(false);
}

// With no button to punch, `then` runs inside this call. Otherwise it runs kPunchTime later, and
// not at all if the popup has been destroyed by then.
void GameSettings::AfterPunch(const engine::Ref<engine::Button>& pressed, void (GameSettings::*then)()) {
    engine::Tween punch = Punch(pressed);
    if (!punch.IsActive()) {
        (this->*then)();
        return;
    }
    punch.OnComplete([self = engine::Ref<GameSettings>(this), then] {
        if (GameSettings* settings = self.Get()) (settings->*then)();
    });
}

void GameSettings::AskRestart() {
    if (!CanRestart()) return;
    // A panel built without the question restarts at once.
    if (!restartConfirm) return Restart();
    ShowRestartQuestion(true);
}

bool GameSettings::RestartAsked() const {
    return restartConfirm && restartConfirm->ActiveSelf();
}

// The question and the restart button trade places, so a panel that has both shows one at a time.
void GameSettings::ShowRestartQuestion(bool asked) {
    if (auto* question = restartConfirm.Get()) question->SetActive(asked);
    if (auto* reload = reloadButton.Get()) reload->object().SetActive(!asked);
}

void GameSettings::Restart() {
    // The level may have ended during the punch; a second press's punch lands after the first restart.
    if (!CanRestart()) return;
    // With a panel, Hide only starts the shrink, so the reload is requested while the popup is
    // still closing.
    Hide();
    if (UIManager* ui = UIManager::Instance()) ui->ReloadLevel();
}

// A missing GridManager forbids the restart, while a missing ResultScreens or LoadingScreen counts
// as not showing.
bool GameSettings::CanRestart() {
    const GridManager* grid = GridManager::Instance();
    // Any non-zero activeRoutine blocks the restart, whatever its value.
    if (!grid || grid->activeRoutine != 0) return false;
    if (!grid->LevelObject || !grid->levelStartFinished || grid->LevelStarting() || grid->isGameOver)
        return false;
    if (const auto* results = ResultScreens::Instance(); results && results->Showing()) return false;
    if (const auto* loading = LoadingScreen::Instance(); loading && loading->IsShowing()) return false;
    return true;
}
