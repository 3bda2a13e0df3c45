#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "game/authoring/SideColours.h"

// The look every screen is built with, on the 1080x1920 reference canvas. The side colours are the
// world's, so blue and red mean the same on a banner as on the board.
namespace UiTheme {
// Colours.
inline constexpr glm::vec4 kPlayer = SideColours::kBody[0];
inline constexpr glm::vec4 kOpponent = SideColours::kBody[1];
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};      // coins
inline constexpr glm::vec4 kTrophy{1.0f, 0.6f, 0.12f, 1.0f};     // trophies (amber)
inline constexpr glm::vec4 kGo{0.3f, 0.74f, 0.25f, 1.0f};        // play, next, continue
inline constexpr glm::vec4 kPlain{0.36f, 0.56f, 0.82f, 1.0f};    // a button that is not the way on
inline constexpr glm::vec4 kCannot{0.5f, 0.5f, 0.5f, 0.5f};      // what cannot be done now
inline constexpr glm::vec4 kPanel{0.98f, 0.93f, 0.82f, 1.0f};    // popup body
inline constexpr glm::vec4 kInset{0.91f, 0.83f, 0.68f, 1.0f};    // a well inside a panel
inline constexpr glm::vec4 kInk{0.24f, 0.16f, 0.1f, 1.0f};       // text on a panel
inline constexpr glm::vec4 kLightText{1.0f, 1.0f, 1.0f, 1.0f};   // display text over colour
inline constexpr glm::vec4 kOutline{0.12f, 0.07f, 0.04f, 1.0f};  // rim of display text
inline constexpr glm::vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};  // the world dimmed behind a popup

// The button that closes a popup.
inline constexpr glm::vec4 kCloseButton{0.86f, 0.3f, 0.26f, 1.0f};

// Type sizes; nothing is set below kSmallestText, which reads at 18 px on a 540x960 screen.
inline constexpr float kTitleText = 96.0f;
inline constexpr float kNumberText = 84.0f;  // big numbers: 72 to 96
inline constexpr float kButtonText = 64.0f;
inline constexpr float kBodyText = 44.0f;
inline constexpr float kSmallestText = 36.0f;
inline constexpr float kTextOutline = 5.0f;
inline constexpr glm::vec2 kTextShadowOffset{0.0f, -5.0f};

// Shapes.
inline constexpr float kCornerRadius = 40.0f;
inline constexpr float kButtonCornerRadius = 36.0f;
inline constexpr float kPanelShadow = 36.0f;
inline constexpr float kButtonShadow = 18.0f;
inline constexpr float kPanelTopBand = 110.0f;
inline constexpr float kButtonEdge = 12.0f;
inline constexpr float kButtonTopBand = 0.4f;  // share of the button's face
inline constexpr float kMinButtonHeight = 140.0f;
inline constexpr glm::vec2 kPrimaryButton{600.0f, 170.0f};

// Motion: what appears scales in with an out-back ease, what leaves scales out with in-back.
inline constexpr float kOpenTime = 0.3f;
inline constexpr engine::Ease kOpenEase = engine::Ease::OutBack;
inline constexpr float kOpenScale = 0.5f;
inline constexpr float kCloseTime = 0.2f;
inline constexpr engine::Ease kCloseEase = engine::Ease::InBack;

// The stacking of the screen canvases, back to front, kept in one place so that no screen covers
// (and takes the taps of) another by accident. Between levels the map is the screen, over the HUD.
// The HUD's power buttons lie under the rest of the HUD, so that the opponent's incoming piece can pass
// over them and still under the turn banners.
inline constexpr int kPowerRowOrder = 9;
inline constexpr int kHudOrder = 10;
inline constexpr int kMapOrder = 20;
inline constexpr int kMatchmakingOrder = 30;
// The upgrade panel, opened from the map.
inline constexpr int kUpgradeOrder = 31;
// A result: the fail panel, or the leaderboard with the win screen's wallet and reward row over it.
inline constexpr int kFailOrder = 32;
inline constexpr int kLeaderboardOrder = 35;
inline constexpr int kWinOrder = 36;
// The power-ups' unlock and info panels, over the HUD during a level.
inline constexpr int kPowerOrder = 37;
// The settings popup, opened from the HUD: over a result that arrives while it is open, under the
// popups the game raises by itself.
inline constexpr int kSettingsOrder = 38;
inline constexpr int kPopupOrder = 40;
// The tutorial's box and hand point at popups too, so they lie over them; they take no taps.
inline constexpr int kTutorialOrder = 45;
inline constexpr int kLoadingOrder = 100;
}  // namespace UiTheme
