#include "game/ui/LoadingScreen.h"

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/ui/CanvasSize.h"

namespace {

constexpr float kClosedTime = 2.0f;  // from Show until the doors open again
constexpr float kFadeTime = 0.4f;
constexpr glm::vec4 kTransparentWhite{1.0f, 1.0f, 1.0f, 0.0f};
// The label counts "Loading", "Loading.", "Loading.." in steps while the doors open.
constexpr float kDotStep = 0.2f;
constexpr int kDotSteps = 5;  // one second of steps, then the screen hides
constexpr int kDotCycle = 3;

}  // namespace

std::vector<std::string> LoadingScreen::MissingReferences() const {
    std::vector<std::string> missing;
    if (!mainParent) missing.emplace_back("mainParent");
    if (!image1) missing.emplace_back("image1");
    if (!image2) missing.emplace_back("image2");
    if (!image3) missing.emplace_back("image3");
    if (!image4) missing.emplace_back("image4");
    if (!loadingText) missing.emplace_back("loadingText");
    return missing;
}

float LoadingScreen::DoorTravel() const {
    // Twice the width: a door is a canvas wide, so from there it is out of view whatever its pivot.
    const auto* door = image1.Get();
    return 2.0f * CanvasSize::Of(door ? door->object() : object()).x;
}

void LoadingScreen::Show() {
    if (auto* root = mainParent.Get()) root->SetActive(true);
    Reset();
    // A second swap restarts the cover, so an earlier one cannot open the doors under it.
    StopRoutine(loadingRoutine);
    loadingRoutine = StartRoutine(LoadingRoutine());
}

void LoadingScreen::Reset() {
    // Nor can the launch's opening, whose end hides the screen.
    for (const engine::Object* part :
         {static_cast<const engine::Object*>(image1.Get()), static_cast<const engine::Object*>(image2.Get()),
          static_cast<const engine::Object*>(image3.Get()),
          static_cast<const engine::Object*>(image4.Get())}) {
        if (part) engine::Tweens::Kill(*part);
    }
    const float travel = DoorTravel();
    if (auto* left = image1.Get()) left->anchoredPosition = {-travel, 0.0f};
    if (auto* right = image2.Get()) right->anchoredPosition = {travel, 0.0f};
    for (auto* overlay : {image3.Get(), image4.Get()}) {
        if (overlay) overlay->color = kTransparentWhite;
    }
}

void LoadingScreen::FadeOverlays(float alpha, float duration) {
    for (auto* overlay : {image3.Get(), image4.Get()}) {
        if (overlay) engine::Tweens::FadeTo(*overlay, alpha, duration);
    }
}

void LoadingScreen::MoveDoors(float left, float right) {
    if (auto* door = image1.Get()) engine::Tweens::AnchorTo(*door, {left, 0.0f}, kDoorTime);
    if (auto* door = image2.Get()) engine::Tweens::AnchorTo(*door, {right, 0.0f}, kDoorTime);
}

engine::Routine LoadingScreen::LoadingRoutine() {
    for (auto* overlay : {image3.Get(), image4.Get()}) {
        if (overlay) overlay->color = kTransparentWhite;
    }
    MoveDoors(0.0f, 0.0f);
    FadeOverlays(1.0f, kFadeTime);
    co_await engine::Wait(kClosedTime);
    const float travel = DoorTravel();
    MoveDoors(-travel, travel);
    FadeOverlays(0.0f, kFadeTime);
    for (int step = 0; step < kDotSteps; ++step) {
        if (auto* label = loadingText.Get())
            label->text = "Loading" + std::string(static_cast<std::size_t>(step % kDotCycle), '.');
        co_await engine::Wait(kDotStep);
    }
    Hide();
}

void LoadingScreen::CloseAnimation() {
    const float travel = DoorTravel();
    if (auto* door = image1.Get()) {
        engine::Ref<LoadingScreen> self(this);
        engine::Tweens::AnchorTo(*door, {-travel, 0.0f}, kDoorTime).OnComplete([self] {
            if (auto* screen = self.Get()) screen->Hide();
        });
    }
    if (auto* door = image2.Get()) engine::Tweens::AnchorTo(*door, {travel, 0.0f}, kDoorTime);
    FadeOverlays(0.0f, kFadeTime);
}

void LoadingScreen::Hide() {
    if (auto* root = mainParent.Get()) root->SetActive(false);
}

bool LoadingScreen::IsShowing() const {
    const auto* root = mainParent.Get();
    return root && root->ActiveSelf();
}
