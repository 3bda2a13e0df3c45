/*
 * Builds the settings popup around a GameSettings component placed on the canvas itself. The
 * component's picture names are set first, because the switches read them while they are being
 * built; each helper then stores its widgets back into the component. The popup's open and close
 * buttons are wired here, as is the music switch, and the other buttons are only handed over. The
 * card ends at zero scale under an inactive content object, and a missing reference stops the
 * build with an exception.
 */
#include "game/authoring/ui/SettingsBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/GameSettings.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/UIManager.h"

namespace {

using Role = UiKit::TextRole;

// Laid out at full size; the popup rests at GameSettings::kOpenScale of it.
constexpr glm::vec2 kCard{1000.0f, 1000.0f};
constexpr float kTitleY = 405.0f;
constexpr glm::vec2 kCloseAt{430.0f, 430.0f};
constexpr glm::vec2 kCloseSize{140.0f, 140.0f};
constexpr glm::vec2 kWellAt{0.0f, 110.0f};
constexpr glm::vec2 kWell{900.0f, 420.0f};
// The distance between switch centres. Switches are 220 wide, so 70 stays free between two of
// them, and a caption as wide as the pitch just meets its neighbour.
constexpr float kSwitchPitch = 290.0f;
constexpr float kSwitchY = 45.0f;  // in the well
constexpr glm::vec2 kSwitch{220.0f, 220.0f};
constexpr float kSwitchIcon = 130.0f;
constexpr float kCaptionY = -130.0f;  // in the well
constexpr glm::vec4 kSwitchFace{0.2f, 0.27f, 0.45f, 1.0f};
constexpr glm::vec2 kRestartAt{0.0f, -300.0f};
constexpr glm::vec2 kRestart{640.0f, 180.0f};
// The restart's question, in the button's place: the question over its two answers.
constexpr glm::vec2 kQuestion{900.0f, 330.0f};
// These heights are measured inside the question's own element, not on the card.
constexpr float kQuestionY = 95.0f;
constexpr float kAnswerY = -60.0f;
// The answers sit this far to either side, so their centres are 430 apart; at 400 wide each, 30 is
// left between them.
constexpr float kAnswerX = 215.0f;
constexpr glm::vec2 kAnswer{400.0f, 160.0f};

// The two parts of a switch that GameSettings keeps: the button to press and the picture on it.
struct Switch {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
};

// A square switch in the well, its icon on the face and its caption under it.
Switch BuildSwitch(engine::SceneObject& well, const std::string& name, float x, const std::string& caption,
                   const std::string& icon) {
    // The caption is empty because the icon takes its place on the face; the readable name goes
    // below the button.
    UiKit::ButtonRefs refs =
        UiKit::Button(well, name, {{x, kSwitchY}, kSwitch}, kSwitchFace, "", UiKit::Pressing::Plain);
    // Raising the icon by half the button's edge centres it on the visible face, as UiKit::Button
    // does for its captions.
    Switch built{refs.button,
                 UiKit::Icon(refs.button->object(), name + "Icon",
                             {{0.0f, UiTheme::kButtonEdge * 0.5f}, glm::vec2(kSwitchIcon)}, icon)};
    // A child of the well, not of the button, so its height is measured in the well.
    UiKit::Label(well, name + "Caption", {{x, kCaptionY}, {kSwitchPitch, 0.0f}}, Role::Body, caption);
    return built;
}

// Lays out the three switches at minus one, zero and plus one pitch. The enabled picture names
// must already be in settings, as they are read here. Each switch starts with its enabled picture
// whatever the player's choice is; that choice is not read here.
void BuildSwitches(engine::SceneObject& card, GameSettings& settings) {
    engine::SceneObject& well = UiKit::Inset(card, "SettingsSwitches", {kWellAt, kWell})->object();
    const Switch music =
        BuildSwitch(well, "MusicSwitch", -kSwitchPitch, "MUSIC", settings.musciEnabledSprite);
    const Switch sound = BuildSwitch(well, "SoundSwitch", 0.0f, "SOUND", settings.soundEnabledSprite);
    const Switch haptic =
        BuildSwitch(well, "HapticSwitch", kSwitchPitch, "VIBRATION", settings.hapticEnabledSprite);
    settings.musicButton = music.button;
    settings.musicImage = music.icon;
    settings.soundButton = sound.button;
    settings.soundImage = sound.icon;
    settings.hapticButton = haptic.button;
    settings.hapticImage = haptic.icon;
    // The music switch is ours to place; the panel's own set-up binds the other three.
    music.button->AddListener([bound = engine::Ref<GameSettings>(settings)] {
        // The listener holds a Ref, so a click that comes when the panel is gone finds null and
        // does nothing.
        if (GameSettings* panel = bound.Get()) panel->MusicButtonClicked();
    });
}

void BuildRestart(engine::SceneObject& card, GameSettings& settings) {
    UiKit::ButtonRefs restart = UiKit::Button(card, "RestartButton", {kRestartAt, kRestart}, UiTheme::kPlain,
                                              "RESTART", UiKit::Pressing::Plain);
    // Gives the button the look used for an action that cannot be taken, for whenever it is
    // disabled.
    restart.button->disabledTint = UiTheme::kCannot;
    // The caption makes room for the icon on its left.
    auto* caption = restart.label->object().GetComponent<engine::RectTransform>();
    // UiKit::Button leaves x at 0, so the caption ends up 50 to the right. Only x changes, which
    // keeps the lift that centres the caption on the face.
    caption->anchoredPosition.x += 50.0f;
    UiKit::Icon(restart.button->object(), "RestartIcon",
                {{-200.0f, UiTheme::kButtonEdge * 0.5f}, {100.0f, 100.0f}}, "replay");
    // The face is stored beside the button, so the panel can reach the background image as well as
    // the control.
    settings.reloadButton = restart.button;
    settings.buttonBG = restart.face;
}

// The level's progress is lost to a restart, so RESTART asks first; the panel's own set-up binds the
// answers.
void BuildRestartQuestion(engine::SceneObject& card, GameSettings& settings) {
    // Centred on the same spot as the restart button and larger than it, so the two would overlap
    // if shown together. Grouping the text and both answers under one object lets a single switch
    // show or hide the whole question.
    engine::SceneObject& step = UiKit::Element(card, "RestartQuestion", {kRestartAt, kQuestion});
    engine::Ref<engine::Text> question =
        UiKit::Label(step, "RestartQuestionText", {{0.0f, kQuestionY}, {kQuestion.x, 0.0f}}, Role::Body,
                     "Restart this level?");
    question->fontSize = UiTheme::kButtonText;
    question->color = UiTheme::kInk;
    question->bold = true;
    UiKit::ButtonRefs cancel = UiKit::Button(step, "RestartCancel", {{-kAnswerX, kAnswerY}, kAnswer},
                                             UiTheme::kPlain, "CANCEL", UiKit::Pressing::Plain);
    UiKit::ButtonRefs confirm = UiKit::Button(step, "RestartConfirm", {{kAnswerX, kAnswerY}, kAnswer},
                                              UiTheme::kCloseButton, "RESTART", UiKit::Pressing::Plain);
    confirm.button->disabledTint = UiTheme::kCannot;
    settings.restartConfirm = engine::Ref<engine::SceneObject>(step);
    settings.cancelRestartButton = cancel.button;
    settings.confirmRestartButton = confirm.button;
    // The question starts hidden, and the restart button is what the popup first offers.
    step.SetActive(false);
}

}  // namespace

// Order matters here: the picture names come before BuildSwitches, and the widget check after all
// the helpers. The HUD must be built first, since its settings button is wired to the popup.
GameSettings& SettingsBuilder::Build(engine::Scene& scene, UIManager& hud) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "Settings", UiTheme::kSettingsOrder);
    auto& settings = canvas.AddComponent<GameSettings>();
    settings.musciEnabledSprite = "music";
    settings.musciDisabledSprite = "music_off";
    settings.soundEnabledSprite = "sound";
    settings.soundDisbledSprite = "sound_off";
    settings.hapticEnabledSprite = "vibration";
    settings.hapticDisabledSprite = "vibration_off";
    settings.showEase = UiTheme::kOpenEase;
    settings.hideEase = UiTheme::kCloseEase;

    // The first child is what shows: the dimmed world takes every tap that misses the card.
    engine::SceneObject& content = UiKit::Backdrop(canvas, "SettingsContent")->object();
    engine::SceneObject& card = UiKit::Panel(content, "SettingsPanel", {{0.0f, 0.0f}, kCard})->object();
    // The tutorial's list of popups takes this card's parent as the object that shows and hides,
    // so the card must stay a direct child of the content.
    settings.mainPanel = engine::Ref<engine::SceneObject>(card);
    UiKit::Label(card, "SettingsTitle", {{0.0f, kTitleY}, {700.0f, 0.0f}}, Role::Title, "SETTINGS");
    BuildSwitches(card, settings);
    BuildRestart(card, settings);
    BuildRestartQuestion(card, settings);

    UiKit::ButtonRefs close = UiKit::Button(card, "SettingsClose", {kCloseAt, kCloseSize},
                                            UiTheme::kCloseButton, "", UiKit::Pressing::Plain);
    UiKit::Icon(close.button->object(), "SettingsCloseIcon", {{0.0f, 6.0f}, {90.0f, 90.0f}}, "close");
    // One reference is copied into both the close and the open action, and each checks it before
    // use.
    const engine::Ref<GameSettings> shown(settings);
    close.button->AddListener([shown] {
        if (GameSettings* panel = shown.Get()) panel->Hide();
    });
    settings.closeButton = close.button;

    // Opening hangs on the press animation's completeAction, replacing any action set earlier. If
    // the HUD has no settings button, or the button has no ButtonAnimation, nothing is wired and
    // no error comes from this step.
    if (auto* open = hud.settingsButton.Get()) {
        if (auto* animation = open->object().GetComponent<ButtonAnimation>())
            animation->completeAction = [shown] {
                if (GameSettings* panel = shown.Get()) panel->Click();
            };
    }
    // Closed means both zero scale and inactive: the first gives the card a size to grow from, the
    // second hides the backdrop, which is not scaled.
    card.transform().SetLocalScale(glm::vec3(0.0f));
    content.SetActive(false);
    // Throws std::logic_error with the names of the missing references; an empty list passes.
    UiKit::RequireWidgets("settings", settings.MissingReferences());
    return settings;
}
