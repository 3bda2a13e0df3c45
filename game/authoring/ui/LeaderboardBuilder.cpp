/*
 * Builds the leaderboard screen from the outside in: a Leaderboard component on the canvas, a
 * Popup on the backdrop beneath it, then a frame with the title, the list, the player's separate
 * row and the win card. The helpers share the Popup as their state and store in it the references
 * to what they make. Rows get no names, places or trophy counts here; the title is the one text
 * taken from the data. The win card, the player's row and the backdrop are each left inactive, so
 * each needs its own activation.
 */
#include "game/authoring/ui/LeaderboardBuilder.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/leaderboard/Leaderboard.h"

namespace {

using Quillsend::FakeLeaderboard::Counter;
using Quillsend::FakeLeaderboard::Item;
using Quillsend::FakeLeaderboard::Leaderboard;
using Quillsend::FakeLeaderboard::LeaderBoardData;
using Quillsend::FakeLeaderboard::Popup;
using Role = UiKit::TextRole;

// The frame holds the title and the list and no more, so that the board opened from the map is one
// card; the win's summary and next button are a card of their own under it.
constexpr glm::vec2 kFrameSize{960.0f, 950.0f};
// Positive y is up, so this raises the frame: on a 1920-high canvas its top edge lies at 135 + 475
// = 610, which is 350 below the screen's top.
constexpr float kFrameDrop = 135.0f;  // leaves the top of the screen to the wallet and reward row
constexpr float kTitleY = 390.0f;
// Counted from the frame's centre, because the card is the frame's child. Its top is at -790 + 280
// = -510, 35 under the frame's lower edge at -475. With the frame's raise its bottom comes to
// -935, just inside a 1920-high canvas, so a change to either height or to kFrameDrop has to be
// checked against this value.
constexpr float kCompleteY = -790.0f;
constexpr glm::vec2 kCompleteSize{960.0f, 560.0f};
// The win's card, from its top: the title, the two earnings each named over its number, the button.
constexpr float kCompleteTitleY = 195.0f;
constexpr float kEarningsY = 40.0f;
constexpr glm::vec2 kEarningsWell{400.0f, 160.0f};
constexpr float kEarningsCaptionY = 44.0f;  // in the well
constexpr float kEarningsNumberY = -22.0f;  // in the well
constexpr float kCompleteNextY = -165.0f;
constexpr glm::vec2 kListSize{880.0f, 690.0f};
// The list runs from 280 down to -410 in the frame, which keeps it 40 below the close button's
// lower edge at 390 - 70 = 320.
constexpr float kListY = -65.0f;
// Rows are 118 high, so this leaves 12 between neighbours.
constexpr float kRowPitch = 130.0f;
constexpr glm::vec2 kRowSize{850.0f, 118.0f};
constexpr float kRowText = 52.0f;
constexpr glm::vec4 kRow{0.2f, 0.27f, 0.42f, 1.0f};
constexpr glm::vec4 kPlayerRow{0.16f, 0.44f, 0.78f, 1.0f};

// The alignment is a parameter because the place is centred in its column, while names and trophy
// counts start at the left edge of theirs.
engine::Ref<engine::Text> RowLabel(engine::SceneObject& parent, const char* name, const UiKit::Place& place,
                                   engine::Text::Align align) {
    engine::Ref<engine::Text> label = UiKit::Label(parent, name, place, Role::Button);
    label->fontSize = kRowText;
    label->alignment = align;
    UiKit::OnOpaque(*label);
    return label;
}

// One row: place, flag, name, trophies. Its content is what the popup hides while the player's
// floating row travels to it.
Item& BuildRow(engine::SceneObject& parent, const std::string& name, const UiKit::Place& place,
               glm::vec4 colour) {
    engine::SceneObject& rowObject = UiKit::Element(parent, name, place);
    // The Item goes on the outer element and the visible parts under a child, so hiding the
    // content leaves the row's object and its position in the list intact.
    auto& item = rowObject.AddComponent<Item>();
    engine::Ref<engine::Image> body =
        UiKit::Panel(rowObject, name + "Content", {{0.0f, 0.0f}, kRowSize}, colour);
    body->shape.shadow = 0.0f;
    body->shape.topBand = 0.0f;
    // The body takes no touches, so a drag that begins on a row can reach the list's well behind
    // it.
    body->raycastTarget = false;
    engine::SceneObject& content = body->object();
    item.content = engine::Ref<engine::SceneObject>(content);

    // The columns are packed tightly around the row's centre: place from -415 to -245, flag from
    // -240 to -150, name from -145 to 185. Widening one means moving its neighbours.
    engine::Ref<engine::Text> placeLabel =
        RowLabel(content, "Place", {{-330.0f, 0.0f}, {170.0f, 0.0f}}, engine::Text::Align::Center);
    auto& counter = placeLabel->object().AddComponent<Counter>();
    counter.label = placeLabel;
    item.placeCounter = engine::Ref<Counter>(counter);
    engine::SceneObject& flagFrame = UiKit::Element(content, "FlagFrame", {{-195.0f, 0.0f}, {90.0f, 90.0f}});
    item.icon = UiKit::Icon(flagFrame, "Flag", {{0.0f, 0.0f}, {90.0f, 90.0f}}, {});
    engine::SceneObject& nameArea = UiKit::Element(content, "NameArea", {{20.0f, 0.0f}, {330.0f, 100.0f}});
    item.username = RowLabel(nameArea, "Name", {{0.0f, 0.0f}, {330.0f, 100.0f}}, engine::Text::Align::Left);
    UiKit::Icon(content, "TrophyIcon", {{250.0f, 0.0f}, {64.0f, 64.0f}}, "trophy");
    item.trophyCount =
        RowLabel(content, "Trophies", {{345.0f, 0.0f}, {130.0f, 0.0f}}, engine::Text::Align::Left);
    item.textColor = UiTheme::kLightText;
    return item;
}

engine::ScrollView& BuildList(engine::SceneObject& frame, Popup& popup) {
    engine::Ref<engine::Image> well = UiKit::Inset(frame, "LeaderboardList", {{0.0f, kListY}, kListSize});
    well->raycastTarget = true;  // the list is dragged anywhere inside it
    auto& view = well->object().AddComponent<engine::ScrollView>();
    // Ten rows give 10 * 130 + 26 = 1326 against a 690-high list, so only about five rows show at
    // once and the rest are reached by scrolling.
    const glm::vec2 contentSize{kListSize.x, kRowPitch * LeaderboardBuilder::kRows + kRowPitch * 0.2f};
    engine::SceneObject& content =
        UiKit::Element(well->object(), "LeaderboardRows", {{0.0f, 0.0f}, contentSize, {0.5f, 1.0f}});
    auto* rect = content.GetComponent<engine::RectTransform>();
    // The scroll view and the popup refer to this same rect; replacing the content means updating
    // both.
    view.content = engine::Ref<engine::RectTransform>(rect);
    popup.contentRect = engine::Ref<engine::RectTransform>(rect);
    popup.scrollView = engine::Ref<engine::ScrollView>(view);
    for (int i = 0; i < LeaderboardBuilder::kRows; ++i) {
        // Offsets run down from the content's top: row 0 is at -78 and row 9 at -1248.
        const float y = -kRowPitch * (static_cast<float>(i) + 0.6f);
        Item& row = BuildRow(content, "Row" + std::to_string(i), {{0.0f, y}, kRowSize, {0.5f, 1.0f}}, kRow);
        // Added from top to bottom, so an index in allLeaders is also the row's position in the
        // list.
        popup.allLeaders.emplace_back(row);
    }
    return view;
}

void BuildCompletePanel(engine::SceneObject& frame, Popup& popup) {
    engine::SceneObject& panel =
        UiKit::Panel(frame, "LeaderboardComplete", {{0.0f, kCompleteY}, kCompleteSize})->object();
    popup.completePanel = engine::Ref<engine::SceneObject>(panel);
    // Shown only for a won level: the board opened from the map has no such card.
    UiKit::Label(panel, "LeaderboardCompleteTitle", {{0.0f, kCompleteTitleY}, {860.0f, 0.0f}}, Role::Title,
                 "VICTORY!")
        ->color = UiTheme::kGold;
    // The name is a prefix that keeps the two wells' objects apart, as in "CompleteCoinsIcon" and
    // "CompleteTrophiesIcon". Only the amount's label is returned, since the icon and caption stay
    // fixed.
    const auto earned = [&panel](const char* name, float x, const char* icon, const char* caption) {
        engine::SceneObject& well =
            UiKit::Inset(panel, std::string(name) + "Well", {{x, kEarningsY}, kEarningsWell})->object();
        UiKit::Icon(well, std::string(name) + "Icon", {{-120.0f, 0.0f}, {100.0f, 100.0f}}, icon);
        // The text boxes start at 50 - 120 = -70, exactly where the icon's box ends.
        engine::Ref<engine::Text> named =
            UiKit::Label(well, std::string(name) + "Caption", {{50.0f, kEarningsCaptionY}, {240.0f, 0.0f}},
                         Role::Body, caption);
        named->fontSize = UiTheme::kSmallestText;
        named->color = UiTheme::kInk;
        UiKit::OnOpaque(*named);
        engine::Ref<engine::Text> label =
            UiKit::Label(well, std::string(name) + "Amount", {{50.0f, kEarningsNumberY}, {240.0f, 0.0f}},
                         Role::Number, "0");
        UiKit::OnOpaque(*label);
        label->color = UiTheme::kInk;
        return label;
    };
    // At 220 either side, the 400-wide wells leave 40 between them and 60 to the card's edges.
    popup.coinText = earned("CompleteCoins", -220.0f, "coin", "COINS");
    popup.trophyText = earned("CompleteTrophies", 220.0f, "trophy", "TROPHIES");
    // The popup attaches and clears the next button's listener itself.
    popup.nextButton =
        UiKit::Button(panel, "LeaderboardNext", {{0.0f, kCompleteNextY}, UiTheme::kPrimaryButton},
                      UiTheme::kGo, "NEXT", UiKit::Pressing::Plain)
            .button;
    // Inactive on its own account, so showing the backdrop and the frame does not bring the win
    // card with it.
    panel.SetActive(false);
}

}  // namespace

Popup& LeaderboardBuilder::Build(engine::Scene& scene, const LeaderBoardData& data) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "Leaderboard", UiTheme::kLeaderboardOrder);
    auto& board = canvas.AddComponent<Leaderboard>();
    // The board and the popup both keep this address rather than a copy, which is why the data has
    // to outlive them.
    board.data = &data;

    engine::SceneObject& root = UiKit::Backdrop(canvas, "LeaderboardPopup")->object();
    auto& popup = root.AddComponent<Popup>();
    popup.data = &data;
    board._popup = engine::Ref<Popup>(popup);
    engine::SceneObject& frame =
        UiKit::Panel(root, "LeaderboardFrame", {{0.0f, kFrameDrop}, kFrameSize})->object();
    popup.popup = engine::Ref<engine::SceneObject>(frame);
    // The title's box ends at 310 and the close button begins at 400 - 70 = 330, so a wider title
    // would run under the button.
    popup.title = UiKit::Label(frame, "LeaderboardTitle", {{0.0f, kTitleY}, {620.0f, 0.0f}}, Role::Number,
                               data.popupTitle);
    UiKit::ButtonRefs close = UiKit::Button(frame, "LeaderboardClose", {{400.0f, kTitleY}, {140.0f, 140.0f}},
                                            UiTheme::kCloseButton, "", UiKit::Pressing::Plain);
    UiKit::Icon(close.button->object(), "LeaderboardCloseIcon", {{0.0f, 6.0f}, {90.0f, 90.0f}}, "close");
    popup.closeBUtton = close.button;

    BuildList(frame, popup);
    // A child of the frame and not of the scrolled content, so scrolling the list does not carry
    // the player's row along. It is one row pitch high and rests at the list's centre.
    engine::SceneObject& holder =
        UiKit::Element(frame, "PlayerRowHolder", {{0.0f, kListY}, {kListSize.x, kRowPitch}});
    popup.playerItemContainer = engine::Ref<engine::SceneObject>(holder);
    Item& player =
        BuildRow(holder, "PlayerRow", {{0.0f, 0.0f}, kRowSize + glm::vec2(20.0f, 10.0f)}, kPlayerRow);
    popup.playerItem = engine::Ref<Item>(player);
    // The same counter that the player's row holds, not a second one: the popup can reach it
    // directly or through playerItem.
    popup.playerRankCounter = player.placeCounter;
    holder.SetActive(false);

    BuildCompletePanel(frame, popup);
    root.SetActive(false);
    return popup;
}
