/*
 * Plays a timed versus screen on child 0 of its object and starts the level behind it. Open resets
 * the widgets and launches Presentation, which calls ShowPlayer, ShowOpponent, ShowVersus and Part
 * at the times set in the header, then Hide. Each stage relies on where the one before left the
 * panels: Reset parks them off screen and clears the backdrops, the stages bring them in, and Part
 * sends them out again. The dots pulse from ShowPlayer to ShowVersus. The small helpers skip empty
 * references, so a missing widget drops its own effect without stopping the sequence.
 */
#include "game/ui/MatchmakingScreen.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "game/ui/MatchmakingCardUI.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "game/units/FileSaveSystem.h"
#include "game/units/MatchData.h"

namespace {

// The screen's height in reference pixels: panels wait just off it.
constexpr float kScreenHeight = 1920.0f;
constexpr glm::vec4 kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
// The flash starts at double size and comes down to 1 in ShowVersus.
constexpr float kVsStartScale = 2.0f;
constexpr float kBackdropOutTime = 0.25f;

constexpr float kFirstFadeTime = 0.15f;
constexpr float kPlayerPanelY = -650.0f;
constexpr float kPanelInTime = 0.2f;

constexpr float kHalvesInTime = 0.1f;
constexpr int kTrophySpreadLow = -5;
constexpr int kTrophySpreadHigh = 8;  // exclusive
constexpr int kMostTrophies = 999999;

constexpr float kVsFadeTime = 0.15f;
constexpr float kVsGrowTime = 0.2f;
constexpr float kOpponentPanelY = 780.0f;

constexpr float kPartTime = 0.4f;
constexpr float kHalvesFadeTime = 0.35f;
constexpr float kVsShrinkTime = 0.3f;

constexpr const char* kPlayerLabel = "You";

// The searching dots swell one after another, over and over, until the rival is found.
constexpr float kDotRestScale = 0.55f;
constexpr float kDotBeatScale = 1.15f;
constexpr float kDotHalfBeat = 0.3f;
constexpr float kDotStagger = 0.15f;

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

void SetColour(const engine::Ref<engine::Image>& image, glm::vec4 colour) {
    if (auto* i = image.Get()) i->color = colour;
}

void Fade(const engine::Ref<engine::Image>& image, float alpha, float time) {
    if (auto* i = image.Get()) engine::Tweens::FadeTo(*i, alpha, time);
}

void SlideY(const engine::Ref<engine::RectTransform>& rect, float y, float time) {
    if (auto* r = rect.Get()) engine::Tweens::AnchorTo(*r, {r->anchoredPosition.x, y}, time);
}

// The position belongs to the RectTransform on the image's object, so the slide goes there and
// keeps the present x.
void SlideY(const engine::Ref<engine::Image>& image, float y, float time) {
    if (auto* i = image.Get()) {
        if (auto* rect = i->object().GetComponent<engine::RectTransform>())
            engine::Tweens::AnchorTo(*rect, {rect->anchoredPosition.x, y}, time);
    }
}

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* i = image.Get()) i->object().SetActive(shown);
}

}  // namespace

std::string MatchmakingScreen::MissingWidget() const {
    if (object().ChildCount() == 0) return "the screen's content";
    if (!firstBG) return "firstBG";
    if (!secondBGTransform) return "secondBGTransform";
    if (!secondBGup) return "secondBGup";
    if (!secondBGDown) return "secondBGDown";
    if (!playerData) return "playerData";
    if (!playername || !playerName) return "playername";
    if (!playerTrophy) return "playerTrophy";
    if (!opponentData) return "opponentData";
    if (!opponentname || !opponentName) return "opponentname";
    if (!opponentTrophy) return "opponentTrophy";
    if (!vsImage || !vsFade) return "vsImage";
    if (searchingDots.empty()) return "searchingDots";
    for (const auto& dot : searchingDots)
        if (!dot) return "searchingDots";
    for (const auto& card : playerCharacteerCards)
        if (!card) return "playerCharacteerCards";
    for (const auto& card : opponentCharacteerCards)
        if (!card) return "opponentCharacteerCards";
    return {};
}

void MatchmakingScreen::Open() {
    // An earlier run left going would carry on beside the new one and call GridManager's Init a
    // second time.
    StopRoutine(presentation);
    Reset();
    object().Child(0).SetActive(true);
    presentation = StartRoutine(Presentation());
}

bool MatchmakingScreen::IsOpen() const {
    return object().ChildCount() > 0 && object().Child(0).ActiveSelf();
}

// Leaves the presentation routine running; Open is where that is stopped.
void MatchmakingScreen::Hide() {
    if (object().ChildCount() > 0) object().Child(0).SetActive(false);
}

void MatchmakingScreen::Reset() {
    if (auto* vs = vsImage.Get()) {
        vs->color = kClearWhite;
        vs->transform().SetLocalScale(glm::vec3(kVsStartScale));
    }
    if (auto* fade = vsFade.Get()) fade->alpha = 0.0f;
    // The halves glide out over 0.25 s while the other panels jump; they are gone long before
    // ShowOpponent calls them back at 2 s.
    SlideY(secondBGup, kScreenHeight, kBackdropOutTime);
    SlideY(secondBGDown, -kScreenHeight, kBackdropOutTime);
    if (auto* rect = playerData.Get()) rect->anchoredPosition = {0.0f, -kScreenHeight};
    if (auto* rect = opponentData.Get()) rect->anchoredPosition = {0.0f, kScreenHeight};
    if (auto* rect = secondBGTransform.Get()) rect->object().SetActive(false);
    SetColour(secondBGup, kClearWhite);
    SetColour(secondBGDown, kClearWhite);
    Show(firstBG, false);
    SetColour(firstBG, kClearWhite);
    PulseSearchingDots(false);
}

void MatchmakingScreen::PulseSearchingDots(bool pulsing) {
    for (std::size_t i = 0; i < searchingDots.size(); ++i) {
        engine::Image* dot = searchingDots[i].Get();
        if (!dot) continue;
        // Ends any pulse first, since the loops never finish by themselves and a second call would
        // add another on top.
        engine::Tweens::Kill(dot->object());
        dot->transform().SetLocalScale(glm::vec3(kDotRestScale));
        if (!pulsing) continue;
        // Each dot starts 0.15 s after its neighbour: at 0, 0.15 and 0.3 s for the first three.
        // One swell and return takes 0.6 s.
        engine::Tweens::ScaleTo(dot->transform(), kDotBeatScale, kDotHalfBeat)
            .SetDelay(kDotStagger * static_cast<float>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::Loop::Yoyo);
    }
}

// The header's times count from Open, so each wait is the difference to the stage before: 2.0,
// 0.2, 2.0 and 0.8 s.
engine::Routine MatchmakingScreen::Presentation() {
    ShowPlayer();
    co_await engine::Wait(kOpponentFound);
    ShowOpponent();
    co_await engine::Wait(kVersus - kOpponentFound);
    ShowVersus();
    co_await engine::Wait(kLevelStart - kVersus);
    // The level is set up while the halves are still closed, and Part then uncovers it.
    GridManager::Instance()->Init();
    Part();
    // Part's longest tween takes 0.4 s, so it ends at 4.6 s, with the screen hidden at 5 s. A part
    // time above 0.8 s would be cut off.
    co_await engine::Wait(kHidden - kLevelStart);
    Hide();
}

void MatchmakingScreen::ShowPlayer() {
    Fade(firstBG, 1.0f, kFirstFadeTime);
    Write(playername, kPlayerLabel);
    Write(playerName, kPlayerLabel);
    Show(firstBG, true);
    Write(playerTrophy, std::to_string(Trophy::GetTrophy()));
    FileSaveSystem* save = FileSaveSystem::Instance();
    if (save) {
        // Loaded before the list is read, its size included. The shorter of cards and list sets
        // the count, so neither is indexed past its end.
        save->LoadCharacterData();
        const std::size_t count = std::min(playerCharacteerCards.size(), save->characterDataList.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (auto* card = playerCharacteerCards[i].Get()) card->Init(0, *save->characterDataList[i]);
        }
    }
    SlideY(playerData, kPlayerPanelY, kPanelInTime);
    PulseSearchingDots(true);
}

// Fills the opponent's panel while it is still off screen; ShowVersus slides it in 0.2 s later.
void MatchmakingScreen::ShowOpponent() {
    if (MatchData* match = MatchData::Instance()) {
        match->LoadOpponentData();
        const std::size_t count = std::min(opponentCharacteerCards.size(), match->matchaOpponentData.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (auto* card = opponentCharacteerCards[i].Get()) card->Init(1, *match->matchaOpponentData[i]);
        }
    }
    auto* board = Quillsend::FakeLeaderboard::Leaderboard::Instance();
    // Without a leaderboard the name is left empty.
    const std::string name = board ? board->CreatePlayerInfo().Username : std::string();
    Write(opponentname, name);
    Write(opponentName, name);
    // The upper bound is exclusive, so the rival differs by -5 to 7: a player with 100 meets 95 to
    // 107. A player with 2 could draw -3, which the clamp lifts to 0.
    const int trophies = Trophy::GetTrophy() + scene().random().Range(kTrophySpreadLow, kTrophySpreadHigh);
    Write(opponentTrophy, std::to_string(std::clamp(trophies, 0, kMostTrophies)));
    if (auto* rect = secondBGTransform.Get()) rect->object().SetActive(true);
    Fade(secondBGup, 1.0f, kHalvesInTime);
    Fade(secondBGDown, 1.0f, kHalvesInTime);
    SlideY(secondBGup, 0.0f, kHalvesInTime);
    SlideY(secondBGDown, 0.0f, kHalvesInTime);
}

void MatchmakingScreen::ShowVersus() {
    if (auto* vs = vsImage.Get()) {
        engine::Tweens::FadeTo(*vs, 1.0f, kVsFadeTime);
        if (auto* effect = vs->object().GetComponentInChildren<engine::ParticleEffect>(true)) effect->Play();
        engine::Tweens::ScaleTo(vs->transform(), 1.0f, kVsGrowTime);
    }
    if (auto* fade = vsFade.Get()) engine::Tweens::FadeTo(*fade, 1.0f, kVsFadeTime);
    // The halves closed at 2.1 s, so at 2.2 s the first backdrop can go.
    Show(firstBG, false);
    PulseSearchingDots(false);
    SlideY(opponentData, kOpponentPanelY, kPanelInTime);
}

// Puts the panels back at the heights where Reset parks them.
void MatchmakingScreen::Part() {
    SlideY(secondBGup, kScreenHeight, kPartTime);
    SlideY(secondBGDown, -kScreenHeight, kPartTime);
    Fade(secondBGup, 0.0f, kHalvesFadeTime);
    Fade(secondBGDown, 0.0f, kHalvesFadeTime);
    if (auto* vs = vsImage.Get()) {
        engine::Tweens::FadeTo(*vs, 0.0f, kPartTime);
        engine::Tweens::ScaleTo(vs->transform(), 0.0f, kVsShrinkTime);
    }
    if (auto* fade = vsFade.Get()) engine::Tweens::FadeTo(*fade, 0.0f, kPartTime);
    SlideY(playerData, -kScreenHeight, kPartTime);
    SlideY(opponentData, kScreenHeight, kPartTime);
}
