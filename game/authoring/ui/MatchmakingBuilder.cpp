/*
 * Assembles the rival search and the versus view on one canvas and wires their widgets into a
 * MatchmakingScreen component. Build makes the search picture with its dots first, then the two
 * versus halves, then one roster panel per side through BuildSide and Card, and last the VS flash.
 * Both sides come from the same code and differ only in name prefix, colour and the fields that
 * receive them. The wiring is checked before the screen is reset and its content switched off, so
 * the caller gets a complete but hidden screen.
 */
#include "game/authoring/ui/MatchmakingBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/MatchmakingCardUI.h"
#include "game/ui/MatchmakingScreen.h"

namespace {

// Half of the 1080 by 1920 screen, so two pictures of this size meet at its middle.
constexpr glm::vec2 kHalf{1080.0f, 960.0f};
constexpr glm::vec2 kSidePanel{1010.0f, 330.0f};
constexpr float kHeaderY = 90.0f;  // the name and trophy row, from the panel's middle
constexpr float kCardsY = -60.0f;
constexpr glm::vec2 kCard{130.0f, 170.0f};
// Leaves 8 between cards 130 wide. Seven of them span 6 * 138 + 130 = 958, which fits the side
// panel's 1010; an eighth would not.
constexpr float kCardPitch = 138.0f;
constexpr float kPortrait = 104.0f;
constexpr float kCardLevelText = 50.0f;
constexpr float kCardCaptionText = 36.0f;
constexpr float kSearchingY = 420.0f;
// Tied to the label, so the dots stay 110 under it when it is moved: 420 - 110 = 310.
constexpr float kDotsY = kSearchingY - 110.0f;
constexpr float kDot = 40.0f;
constexpr float kDotPitch = 72.0f;
constexpr float kVs = 330.0f;
constexpr float kVsText = 150.0f;
constexpr float kBigNameY = 330.0f;  // from the middle of the screen, on either half
constexpr float kVsBurstSeconds = 0.6f;

using Role = UiKit::TextRole;

// A full-screen picture from the catalog, white so that the picture's own tint shows.
engine::Ref<engine::Image> PictureFill(engine::SceneObject& parent, std::string name, std::string picture,
                                       const UiKit::Place& place, glm::vec2 pivot) {
    engine::SceneObject& object = UiKit::Element(parent, std::move(name), place);
    // The pivot is the point of the picture that lands on its place, so it decides which way the
    // picture extends: {0.5, 0} grows upwards from there, {0.5, 1} downwards.
    object.GetComponent<engine::RectTransform>()->pivot = pivot;
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = std::move(picture);
    image.shape.cornerRadius = 0.0f;
    return engine::Ref<engine::Image>(image);
}

MatchmakingCardUI& Card(engine::SceneObject& row, std::string name, std::size_t i) {
    // The place depends on the index alone: card 0 is at x = -414, card 3 at 0 and card 6 at 414.
    const float first = -kCardPitch * 3.0f;  // seven cards centred; fewer start at the left
    engine::Ref<engine::Image> face =
        UiKit::Panel(row, std::move(name), {{first + kCardPitch * static_cast<float>(i), kCardsY}, kCard});
    face->shape.topBand = 0.0f;
    face->shape.shadow = UiTheme::kButtonShadow;
    engine::SceneObject& object = face->object();
    auto& card = object.AddComponent<MatchmakingCardUI>();
    // Built without a picture; the card keeps the reference so that one can be set later.
    card.characterImage = UiKit::Icon(object, "Portrait", {{0.0f, 22.0f}, glm::vec2(kPortrait)}, {});
    // The number is the type's level: say so, or it reads as a count or a strength. Caption and number
    // meet just left of the middle, so that two digits fit the card too.
    engine::Ref<engine::Text> caption =
        UiKit::Label(object, "LevelCaption", {{-42.0f, -54.0f}, {64.0f, 0.0f}}, Role::Button, "LV");
    caption->fontSize = kCardCaptionText;
    // Right-aligned, the caption ends at -42 + 32 = -10, and the left-aligned number starts at 34
    // - 32 = 2. The gap between them stays the same for one digit or two.
    caption->alignment = engine::Text::Align::Right;
    caption->color = UiTheme::kInk;
    UiKit::OnOpaque(*caption);
    card.characterLevelNum = UiKit::Label(object, "Level", {{34.0f, -52.0f}, {64.0f, 0.0f}}, Role::Number);
    card.characterLevelNum->fontSize = kCardLevelText;
    card.characterLevelNum->alignment = engine::Text::Align::Left;
    return card;
}

std::vector<engine::Ref<engine::Image>> SearchingDots(engine::SceneObject& backdrop) {
    std::vector<engine::Ref<engine::Image>> dots;
    for (int i = 0; i < 3; ++i) {
        // Taking 1 from the index centres the three dots, at x = -72, 0 and 72.
        engine::Ref<engine::Image> dot =
            UiKit::Panel(backdrop, "SearchingDot" + std::to_string(i),
                         {{kDotPitch * static_cast<float>(i - 1), kDotsY}, glm::vec2(kDot)}, UiTheme::kGold);
        dot->shape.cornerRadius = kDot * 0.5f;
        dot->shape.topBand = 0.0f;
        dot->shape.shadow = 0.0f;
        dot->raycastTarget = false;
        dots.push_back(dot);
    }
    return dots;
}

// The widgets of one roster panel, handed back together so that Build can store them in either the
// player's or the opponent's fields.
struct Side {
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> trophies;
    std::vector<engine::Ref<MatchmakingCardUI>> cards;
};

// Makes one side's panel: name and trophies in the header row, cards below. The prefix keeps the
// object names of the two sides apart.
Side BuildSide(engine::SceneObject& content, const std::string& prefix, glm::vec4 colour,
               std::size_t rosterSize) {
    Side side;
    engine::Ref<engine::Image> panel =
        UiKit::Panel(content, prefix + "Data", {{0.0f, 0.0f}, kSidePanel}, colour);
    engine::SceneObject& object = panel->object();
    side.panel = engine::Ref<engine::RectTransform>(object.GetComponent<engine::RectTransform>());
    side.name =
        UiKit::Label(object, prefix + "PanelName", {{-220.0f, kHeaderY}, {520.0f, 0.0f}}, Role::Button);
    side.name->alignment = engine::Text::Align::Left;
    UiKit::Icon(object, prefix + "TrophyIcon", {{230.0f, kHeaderY}, glm::vec2(80.0f)}, "trophy");
    side.trophies =
        UiKit::Label(object, prefix + "Trophy", {{370.0f, kHeaderY}, {220.0f, 0.0f}}, Role::Button);
    // Cards are stored in index order, so the same index means the same position in the row on
    // both sides; a roster of zero gives a panel without cards.
    for (std::size_t i = 0; i < rosterSize; ++i)
        side.cards.emplace_back(Card(object, prefix + "Card" + std::to_string(i), i));
    return side;
}

// The height is measured from the middle of the half, not of the screen; the caller converts it.
engine::Ref<engine::Text> BigName(engine::SceneObject& half, std::string name, float y) {
    return UiKit::Label(half, std::move(name), {{0.0f, y}, {1000.0f, 0.0f}}, Role::Title);
}

// Puts the letters and the burst under the picture's object, so that moving or scaling that one
// object takes them along.
void BuildVersus(engine::SceneObject& content, MatchmakingScreen& screen) {
    engine::SceneObject& object = UiKit::Element(content, "VsImage", {{0.0f, 0.0f}, glm::vec2(kVs)});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = "match_vs";
    image.shape.shadow = UiTheme::kPanelShadow;
    image.shape.bottomEdge = UiTheme::kButtonEdge;
    screen.vsImage = engine::Ref<engine::Image>(image);
    screen.vsFade = engine::Ref<engine::PanelOpacity>(object.AddComponent<engine::PanelOpacity>());
    // The flash lies over the middle of the screen but must not catch taps; the cover behind it
    // does that.
    screen.vsFade->blocksRaycasts = false;
    engine::Ref<engine::Text> letters =
        UiKit::Label(object, "VsText", {{0.0f, 8.0f}, glm::vec2(kVs)}, Role::Title, "VS");
    letters->fontSize = kVsText;
    auto& burst = UiKit::Element(object, "VsBurst", {{0.0f, 0.0f}, glm::vec2(kVs)})
                      .AddComponent<engine::ParticleEffect>();
    burst.startColor = UiTheme::kGold;
    burst.duration = kVsBurstSeconds;
}

}  // namespace

// The roster size fixes the number of cards on each side for good, as no cards are added after
// this.
MatchmakingScreen& MatchmakingBuilder::Build(engine::Scene& scene, std::size_t rosterSize) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "MatchmakingScreen", UiTheme::kMatchmakingOrder);
    auto& screen = canvas.AddComponent<MatchmakingScreen>();
    // Child 0 is the screen; it takes every tap while it shows.
    engine::Ref<engine::Image> cover = UiKit::Backdrop(canvas, "MatchmakingContent");
    // Fully transparent: the cover is there for the taps, and the pictures inside it do the
    // drawing.
    cover->color = glm::vec4(0.0f);
    engine::SceneObject& content = cover->object();

    screen.firstBG = PictureFill(content, "FirstBG", "match_backdrop", {{0.0f, 0.0f}, {1080.0f, 1920.0f}},
                                 glm::vec2(0.5f));
    UiKit::Label(screen.firstBG->object(), "Searching", {{0.0f, kSearchingY}, {1000.0f, 0.0f}}, Role::Title,
                 "FINDING RIVAL");
    screen.searchingDots = SearchingDots(screen.firstBG->object());

    engine::SceneObject& halves = UiKit::Element(content, "SecondBG", {{0.0f, 0.0f}, {1080.0f, 1920.0f}});
    screen.secondBGTransform =
        engine::Ref<engine::RectTransform>(halves.GetComponent<engine::RectTransform>());
    // The upper half stands on the screen's middle line and the lower one hangs from it, so both
    // can be placed at zero.
    screen.secondBGup =
        PictureFill(halves, "SecondBGUp", "match_half_opponent", {{0.0f, 0.0f}, kHalf}, {0.5f, 0.0f});
    screen.secondBGDown =
        PictureFill(halves, "SecondBGDown", "match_half_player", {{0.0f, 0.0f}, kHalf}, {0.5f, 1.0f});
    // Each big name sits on its half, near the middle where the flash is.
    screen.opponentName = BigName(screen.secondBGup->object(), "OpponentName", kBigNameY - kHalf.y * 0.5f);
    // A half's middle is 480 from the screen's, so the names go to 330 - 480 = -150 on the upper
    // half and 480 - 330 = 150 on the lower. Both end up 330 from the centre.
    screen.playerName = BigName(screen.secondBGDown->object(), "PlayerName", kHalf.y * 0.5f - kBigNameY);

    // Both panels are created at the same spot in the middle; this builder does not set them
    // apart.
    const Side player = BuildSide(content, "Player", UiTheme::kPlayer, rosterSize);
    screen.playerData = player.panel;
    screen.playername = player.name;
    screen.playerTrophy = player.trophies;
    screen.playerCharacteerCards = player.cards;
    const Side opponent = BuildSide(content, "Opponent", UiTheme::kOpponent, rosterSize);
    screen.opponentData = opponent.panel;
    screen.opponentname = opponent.name;
    screen.opponentTrophy = opponent.trophies;
    screen.opponentCharacteerCards = opponent.cards;
    BuildVersus(content, screen);

    // A widget left unwired stops the build here with its name, before the screen is used.
    if (const std::string missing = screen.MissingWidget(); !missing.empty())
        throw std::logic_error("the matchmaking screen was built without its " + missing);
    screen.Reset();
    // Only the content is switched off. The canvas that carries the MatchmakingScreen component
    // stays active.
    content.SetActive(false);
    return screen;
}
