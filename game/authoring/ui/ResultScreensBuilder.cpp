/*
 * Builds the win and fail screens as two separate canvases and hands their widgets to one
 * ResultScreens component. That component is created first, because the helpers store references
 * in it and the buttons call back into it. The panel objects to show and hide go to the UIManager,
 * while the animations that scale them go to ResultScreens. All three panels are left inactive,
 * and the widget check runs last, once both canvases have filled the component.
 */
#include "game/authoring/ui/ResultScreensBuilder.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/TemplateKit.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Popup.h"

namespace {

using Role = UiKit::TextRole;

// UiKit::Element uses an anchor as the pivot too, so a place with one of these is measured from
// the matching edge or corner of the element itself.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
// The HUD's wallet pill, which the win screen's wallet covers.
constexpr glm::vec2 kHudWallet{30.0f, -30.0f};
constexpr glm::vec2 kHudPill{300.0f, 110.0f};
// Between the HUD's top rows and the leaderboard.
constexpr float kRewardRowY = -275.0f;
// Shared by both fail panels, so a change moves the room that each of them has for its rows and
// buttons.
constexpr glm::vec2 kFailCard{900.0f, 1240.0f};
constexpr glm::vec4 kCalmPanel{0.84f, 0.87f, 0.92f, 1.0f};
constexpr glm::vec4 kCalmInset{0.74f, 0.78f, 0.85f, 1.0f};
constexpr glm::vec4 kWalletBar{0.16f, 0.2f, 0.32f, 0.92f};
// At 1.3 times 96 a coin takes off at about 125, close to the 120 of the reward row's icon, and
// its plain size is near the 90 of the wallet's icon.
constexpr float kFlyingCoin = 96.0f;
constexpr float kFlyingCoinTakeOffScale = 1.3f;

// A coin of the shower, over the win screen and under the popups, shrinking to the wallet's icon.
void BuildCoin(engine::SceneObject& root) {
    TemplateKit::FlyingCoin(root, kFlyingCoin, kFlyingCoinTakeOffScale, UiTheme::kWinOrder);
}

// Makes an empty child that fills its parent: anchors at opposite corners with a zero sizeDelta
// give it the parent's own size, whatever that is. It draws nothing itself and serves as a handle
// to hide or scale what hangs under it.
engine::SceneObject& Stretched(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    return object;
}

// Nests canvas, panel and content so that the panel can be switched on and off while only the
// content is scaled. The leaderboard must be built before this runs, since its next button is
// borrowed here; without one, screens.nextButton is simply left unset.
void BuildWinScreen(engine::Scene& scene, ResultScreens& screens, UIManager& ui,
                    Quillsend::FakeLeaderboard::Popup& leaderboard) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "WinScreen", UiTheme::kWinOrder);
    engine::SceneObject& panel = Stretched(canvas, "LevelCompletePanel");
    engine::SceneObject& content = Stretched(panel, "WinContent");
    // The animation component sits on the panel, but the object it is given to scale is the
    // content below it.
    screens.LevelCompleteView = UiKit::ScalesInAndOut(panel, engine::Ref<engine::SceneObject>(content));

    // The wallet the coins fly into lies over the HUD's, lit above the dimmed world.
    engine::Ref<engine::Image> bar =
        UiKit::Panel(content, "WinWallet", {kHudWallet, kHudPill, kTopLeft}, kWalletBar);
    // UiKit::Panel leaves its image open to taps, so a display-only bar has to turn them off
    // itself; the icon and its like already do.
    bar->raycastTarget = false;
    // With the left edge as pivot, the coin spans 16 to 106 across the 300 wide bar. The number
    // starts at 116 and ends at 286, so a wider coin would run into it.
    engine::Ref<engine::Image> walletCoin =
        UiKit::Icon(bar->object(), "WinWalletCoin", {{16.0f, 0.0f}, {90.0f, 90.0f}, kLeft}, "coin");
    // Both fields refer to the same object, so whatever is done to the coin through one shows
    // through the other.
    screens.coinImage = engine::Ref<engine::SceneObject>(walletCoin->object());
    screens.coinObject = screens.coinImage;
    screens.coinText = UiKit::Label(bar->object(), "WinWalletCoins", {{116.0f, 0.0f}, {170.0f, 0.0f}, kLeft},
                                    Role::Number, "0");
    screens.coinText->alignment = engine::Text::Align::Left;
    // Has to follow the Label call, which gives a Number its outline and shadow.
    UiKit::OnOpaque(*screens.coinText);

    // The coins won, where the coins take off.
    engine::SceneObject& reward =
        UiKit::Element(content, "WinReward", {{0.0f, kRewardRowY}, {560.0f, 130.0f}, kTop});
    // The row hangs by its top edge, so it covers 275 to 405 below the top of the content.
    screens.coinRewardParent = engine::Ref<engine::SceneObject>(reward);
    engine::Ref<engine::Image> rewardCoin =
        UiKit::Icon(reward, "WinRewardCoin", {{-150.0f, 0.0f}, {120.0f, 120.0f}}, "coin");
    screens.coinStartPosition = engine::Ref<engine::SceneObject>(rewardCoin->object());
    screens.rewardedCoinText =
        UiKit::Label(reward, "WinRewardCoins", {{60.0f, 0.0f}, {320.0f, 0.0f}}, Role::Title, "+0");
    // Replaces the light text colour that the Title role has just set; the outline and shadow
    // stay.
    screens.rewardedCoinText->color = UiTheme::kGold;

    // The popup's next button leaves the level; it waits small and grows in last.
    if (auto* next = leaderboard.nextButton.Get())
        screens.nextButton = engine::Ref<engine::SceneObject>(next->object());
    panel.SetActive(false);
    ui.LevelCompletePanel = engine::Ref<engine::SceneObject>(panel);
}

// A row of the fail card's well: an icon, what it counts, and the number.
engine::Ref<engine::Text> FailLine(engine::SceneObject& well, const char* name, float y, const char* icon,
                                   const char* caption) {
    // The three objects of a row take their names from this stem: "FailReward" gives
    // FailRewardIcon, FailRewardCaption and FailRewardValue.
    const std::string stem(name);
    UiKit::Icon(well, stem + "Icon", {{-300.0f, y}, {80.0f, 80.0f}}, icon);
    engine::Ref<engine::Text> label =
        UiKit::Label(well, stem + "Caption", {{-40.0f, y}, {420.0f, 0.0f}}, Role::Body, caption);
    label->alignment = engine::Text::Align::Left;
    // Only the number is returned, as the icon and caption keep what they are given here.
    return UiKit::Label(well, stem + "Value", {{270.0f, y}, {180.0f, 0.0f}}, Role::Number, "0");
}

// Makes the frame that both fail panels share: a backdrop, a card over it and the title. The
// backdrop object is what gets shown, and is stored in panelRef; the card is returned so that the
// caller can add its contents. The view and panelRef are overwritten, so each panel needs its own
// pair.
engine::SceneObject& FailCard(engine::SceneObject& canvas, const char* name,
                              engine::Ref<PanelAnimation>& view, engine::Ref<engine::SceneObject>& panelRef) {
    engine::SceneObject& root = UiKit::Backdrop(canvas, name)->object();
    engine::SceneObject& card =
        UiKit::Panel(root, std::string(name) + "Card", {{0.0f, 0.0f}, kFailCard}, kCalmPanel)->object();
    // Only the card is scaled; scaling the root would shrink the dimming backdrop along with it.
    view = UiKit::ScalesInAndOut(root, engine::Ref<engine::SceneObject>(card));
    UiKit::Label(card, std::string(name) + "Title", {{0.0f, 520.0f}, {820.0f, 0.0f}}, Role::Title,
                 "LEVEL FAILED");
    root.SetActive(false);
    panelRef = engine::Ref<engine::SceneObject>(root);
    return card;
}

void BuildFailScreen(engine::Scene& scene, ResultScreens& screens, UIManager& ui) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "FailScreen", UiTheme::kFailOrder);
    // This one call also fills the view in screens and the panel in ui.
    engine::SceneObject& card = FailCard(canvas, "LevelFailPanel", screens.LevelFailView, ui.LevelFailPanel);

    engine::Ref<engine::Image> well = UiKit::Inset(card, "FailSummary", {{0.0f, 270.0f}, {780.0f, 300.0f}});
    // Replaces the standard inset colour, to match the card's own muted panel colour.
    well->color = kCalmInset;
    screens.enemyRemaining = FailLine(well->object(), "FailEnemies", 70.0f, "sword", "Enemies left");
    screens.failRewardText = FailLine(well->object(), "FailReward", -70.0f, "coin", "Coins earned");

    UiKit::Icon(card, "FailWalletCoin", {{-130.0f, 30.0f}, {100.0f, 100.0f}}, "coin");
    screens.failCoinText =
        UiKit::Label(card, "FailWalletCoins", {{60.0f, 30.0f}, {300.0f, 0.0f}}, Role::Number, "0");

    // The continue shows its price; unaffordable, it greys to half opacity.
    UiKit::ButtonRefs buy = UiKit::Button(card, "ContinueButton", {{0.0f, -220.0f}, {640.0f, 210.0f}},
                                          UiTheme::kGo, "CONTINUE", UiKit::Pressing::Plain);
    buy.button->disabledTint = UiTheme::kCannot;
    // The caption was stretched over the whole button. Raising its lower anchor to the middle
    // keeps it in the upper half, and the lower half is free for the coin and price. On a button
    // 210 tall that half is 105, less 20 from sizeDelta, so the caption gets 85.
    auto* caption = buy.label->object().GetComponent<engine::RectTransform>();
    caption->anchorMin = {0.0f, 0.5f};
    caption->sizeDelta = {-40.0f, -20.0f};
    UiKit::Icon(buy.button->object(), "ContinuePriceCoin", {{-60.0f, -40.0f}, {64.0f, 64.0f}}, "coin");
    screens.extraMoveCoinText = UiKit::Label(buy.button->object(), "ContinuePrice",
                                             {{40.0f, -40.0f}, {180.0f, 0.0f}}, Role::Body, "100");
    // The Body role gives dark, plain text at body size. These lines make the price look like part
    // of the button's caption, a fifth smaller.
    screens.extraMoveCoinText->fontSize = UiTheme::kButtonText * 0.8f;
    screens.extraMoveCoinText->color = UiTheme::kLightText;
    screens.extraMoveCoinText->bold = true;
    screens.buyMoveButton = buy.button;
    // A plain button has no animation, so the click is taken from the button itself. The listener
    // holds screens by reference, so the component must live as long as the button does.
    buy.button->AddListener([&screens] { screens.BuyButtonClicked(); });

    UiKit::ButtonRefs retry =
        UiKit::Button(card, "RetryButton", {{0.0f, -460.0f}, {640.0f, 160.0f}}, UiTheme::kPlain, "RETRY");
    // The reload hangs on the press animation, not on the button's listeners. It therefore needs
    // the animated kind of button: with Pressing::Plain, refs.animation would be empty.
    retry.animation->completeAction = [&screens] { screens.ReloadFailLevel(); };
    screens.retryButton = retry.button;

    // The panel for a player who cannot pay: the same way back, no offer.
    engine::SceneObject& poor =
        FailCard(canvas, "LevelFailPanelNPM", screens.LevelFailViewNPM, ui.LevelFailPanelNPM);
    UiKit::Label(poor, "FailNoMoney", {{0.0f, 100.0f}, {780.0f, 0.0f}}, Role::Body,
                 "Not enough coins to continue");
    // Unlike the other retry, this button is not stored in ResultScreens; its completeAction is
    // its only link to it.
    UiKit::ButtonRefs back =
        UiKit::Button(poor, "RetryButtonNPM", {{0.0f, -300.0f}, {640.0f, 160.0f}}, UiTheme::kPlain, "RETRY");
    back.animation->completeAction = [&screens] { screens.ReloadFailLevel(); };
}

}  // namespace

// Returns a component in every case. Without a UIManager it logs an error and returns the
// component with no widgets built, so a caller cannot tell failure from the result alone.
ResultScreens& ResultScreensBuilder::Build(engine::Scene& scene,
                                           Quillsend::FakeLeaderboard::Popup& leaderboard,
                                           engine::Template& coin) {
    auto& screens = scene.CreateObject("ResultScreens").AddComponent<ResultScreens>();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("The result screens need the UIManager in the scene first");
        return screens;
    }
    BuildWinScreen(scene, screens, *ui, leaderboard);
    // The template is given the function, which is not run here; coinModel then keeps a plain
    // pointer to that same template.
    coin.SetBuilder(BuildCoin);
    screens.coinModel = &coin;
    BuildFailScreen(scene, screens, *ui);
    // A missing widget is logged and the build goes on, unlike screens that call
    // UiKit::RequireWidgets, which throws.
    for (const std::string& name : screens.MissingWidgets())
        engine::Log::Error("The result screens lack their {}", name);
    return screens;
}
