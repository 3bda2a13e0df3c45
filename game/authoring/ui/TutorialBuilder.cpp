/*
 * Builds the tutorial's own widgets, then gathers references to buttons and panels that belong to
 * other screens. The text box and hand live on a canvas of their own, while the line hangs from
 * the tutorial object. Everything is stored in the TutorialManager, which must be checked last
 * because the map and HUD supply part of what it needs. The map, HUD, settings and unlock screens
 * have to exist beforehand, or their buttons and popups are not picked up.
 */
#include "game/authoring/ui/TutorialBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSettings.h"
#include "game/authoring/ui/UiKit.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/CharacterCard.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/PowerUI.h"
#include "game/ui/PowerUIPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradePanel.h"

namespace {

using Role = UiKit::TextRole;

constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
// Under the level's top bar and duel bar, over the far edge of the board, from the bar's left margin
// to just short of the settings button in the right corner, which stays in sight and in reach.
constexpr glm::vec2 kBoxPlace{-85.0f, -330.0f};
// On the 1080 wide panel, a centre 85 left of the middle puts the box from 30 to 880, leaving 200
// on the right. Downwards it covers 330 to 580 below the top.
constexpr glm::vec2 kBox{850.0f, 250.0f};
constexpr float kTitleY = -22.0f;
// Measured from the top of the box: the message runs from 112 to 232, which leaves 18 of the 250
// below it.
constexpr float kMessageY = -112.0f;
constexpr glm::vec2 kMessage{790.0f, 120.0f};
// The hand glyph, with its fingertip as the pivot so the hand points at whatever it is put on.
constexpr glm::vec2 kHand{190.0f, 190.0f};
// A fraction of the picture from its lower left corner, about 72 across and 179 up at size 190. It
// depends on the drawing and must change with it.
constexpr glm::vec2 kFingertip{0.38f, 0.94f};
// Taken off the face's full width and height, so the light hand is 176 against the rim's 190, and
// a rim shows half of this on each side.
constexpr float kHandRim = 14.0f;
constexpr glm::vec4 kHandRimColour{0.12f, 0.07f, 0.04f, 0.9f};
constexpr glm::vec4 kHandColour{1.0f, 0.98f, 0.92f, 1.0f};
// The line is not on the canvas, so this is not on the same scale as the sizes above.
constexpr float kLineWidth = 0.14f;
constexpr glm::vec4 kLineColour{1.0f, 0.95f, 0.55f, 0.8f};

void BuildTextBox(engine::SceneObject& panel, TutorialManager& tutorial) {
    engine::Ref<engine::Image> box = UiKit::Panel(panel, "TextBox", {kBoxPlace, kBox, kTop});
    // The box lies over the board, and an image that took taps would keep them from what is
    // underneath.
    box->raycastTarget = false;
    engine::SceneObject& body = box->object();
    tutorial.TextBox = engine::Ref<engine::RectTransform>(body.GetComponent<engine::RectTransform>());
    // Both labels are made without text; the title and message are for the lesson to fill.
    tutorial.infoTitleText =
        UiKit::Label(body, "Title", {{0.0f, kTitleY}, {kMessage.x, 0.0f}, kTop}, Role::Button);
    tutorial.infoText = UiKit::Label(body, "Message", {{0.0f, kMessageY}, kMessage, kTop}, Role::Body);
    for (engine::Text* text : {tutorial.infoTitleText.Get(), tutorial.infoText.Get()})
        text->raycastTarget = false;
    // Hidden separately from the panel, so showing the panel alone does not bring up an empty box.
    body.SetActive(false);
}

// A dark rim behind a light hand reads over the grass, the board and the panels alike.
void BuildHand(engine::SceneObject& panel, TutorialManager& tutorial) {
    // The rim is the parent and the face its child, so moving or hiding the rim takes the whole
    // hand along.
    engine::Ref<engine::Image> rim =
        UiKit::Icon(panel, "Hand", {{0.0f, 0.0f}, kHand}, "tutorial_hand", kHandRimColour);
    auto* rect = rim->object().GetComponent<engine::RectTransform>();
    // UiKit::Icon has already set the pivot to the anchor. Changing only the pivot means that the
    // position given to the hand is now where its fingertip lands.
    rect->pivot = kFingertip;
    rim->raycastTarget = false;
    engine::Ref<engine::Image> face = UiKit::Icon(rim->object(), "HandFace", {{0.0f, 0.0f}, kHand - kHandRim},
                                                  "tutorial_hand", kHandColour);
    face->raycastTarget = false;
    tutorial.handImage = rim;
    rim->object().SetActive(false);
}

// Every popup that can open while a lesson shows. Built before the tutorial.
void WatchPopups(engine::Scene& scene, TutorialManager& tutorial, const MapCanvas& map,
                 const UIManager& hud) {
    // Missing popups are skipped, so callers can pass whatever they find without checking it.
    const auto watch = [&tutorial](engine::SceneObject* popup) {
        if (popup) tutorial.popups.emplace_back(*popup);
    };
    if (const UpgradePanel* upgrades = map.upgradePanel.Get()) watch(upgrades->panel.Get());
    if (const auto* settings = scene.FindComponent<GameSettings>())
        watch(settings->mainPanel ? settings->mainPanel->Parent() : nullptr);
    if (const auto* unlock = scene.FindComponent<CharacterUnlockUI>()) watch(unlock->parent.Get());
    for (const engine::Ref<PowerUI>& ref : hud.powerButtons) {
        const PowerUI* power = ref.Get();
        // An empty entry in the HUD's list is passed over. Buttons that share one info panel each
        // add it, so the list can hold the same panel more than once.
        if (!power) continue;
        if (const PowerUIPanel* info = power->powerPanel.Get()) watch(info->panel.Get());
        watch(power->Powerup_Unlock_Panel.Get());
    }
}

void BuildHandLine(engine::Scene& scene, TutorialManager& tutorial) {
    // Parented to the tutorial object, so hiding the tutorial panel does not hide the line; it
    // needs its own SetActive.
    engine::SceneObject& object = scene.CreateObject("HandLine", &tutorial.transform());
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.width = kLineWidth;
    line.color = kLineColour;
    tutorial.handLine = engine::Ref<engine::LineRenderer>(line);
    object.SetActive(false);
}

}  // namespace

void TutorialBuilder::Build(engine::Scene& scene, TutorialManager& tutorial, const MapCanvas& map,
                            const UIManager& hud) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "TutorialCanvas", UiTheme::kTutorialOrder);
    engine::SceneObject& panel = UiKit::Element(canvas, "TutorialPanel", {{0.0f, 0.0f}, kCanvas});
    tutorial.panel = engine::Ref<engine::SceneObject>(panel);
    tutorial.screen = engine::Ref<engine::SceneObject>(canvas);
    BuildTextBox(panel, tutorial);
    BuildHand(panel, tutorial);
    BuildHandLine(scene, tutorial);
    // Only the panel is switched off; the canvas stays active.
    panel.SetActive(false);

    // References are copied as they are now, so a button that the map replaces later would not be
    // followed.
    tutorial.upgradeButton = map.upgradeButton;
    if (const UpgradePanel* upgrades = map.upgradePanel.Get()) {
        // Skipped as a whole when the map has no upgrade panel. Cards without an object are left
        // out, so a button's place in the list can be lower than its card's.
        tutorial.upgradeCrossButton = upgrades->closeButton;
        tutorial.scrollRect = upgrades->scrollRect;
        for (const engine::Ref<CharacterCard>& card : upgrades->characterUpradeCards)
            if (const CharacterCard* shown = card.Get())
                tutorial.cardUpgradeButtons.push_back(shown->upgradeButton);
    }
    WatchPopups(scene, tutorial, map, hud);
    tutorial.LeaderboardButton = map.leaderboardbutton;
    if (const engine::SceneObject* battle = map.BattleButton())
        tutorial.BattleButton = engine::Ref<engine::Button>(battle->GetComponent<engine::Button>());
    if (const engine::SceneObject* bar = hud.progressBar.Get())
        tutorial.progressBar = engine::Ref<engine::RectTransform>(bar->GetComponent<engine::RectTransform>());
    // MissingWidget gives one name at a time, so the exception names a single widget even if
    // several are missing.
    if (const std::string missing = tutorial.MissingWidget(); !missing.empty())
        UiKit::RequireWidgets("tutorial", {missing});
}
