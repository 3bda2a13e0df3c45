/*
 * Sends one coin along a curved path between two screen elements and reports its landing. Launch
 * works out the points in screen pixels, lifts them to a plane in front of the camera, then starts
 * separate tweens for the spin, the path and the scale. When a piece is missing, LandUnseen keeps
 * the same timing without a coin, so the landing callback does not depend on the drawing.
 */
#include "game/ui/CoinFlight.h"

#include <utility>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr float kTakeOff = 0.2f;
constexpr float kSpacing = 0.1f;
constexpr float kFlightTime = 0.5f;
// Counted from the start of the shower, like kTakeOff: 0.4 - 0.2 puts the scaling 0.2 s into the
// flight, so the two must change together.
constexpr float kScaleDelay = 0.4f;
constexpr float kScaleTime = 0.45f;
constexpr float kSpinTime = 0.25f;
constexpr int kPathResolution = 10;
// How far in front of the camera the coins fly: the screens are drawn over the world, and the coins
// over the screens, so only the perspective size at this depth matters.
constexpr float kDepth = 10.0f;

const engine::RectTransform* RectOf(const engine::SceneObject* element) {
    return element ? element->GetComponent<engine::RectTransform>() : nullptr;
}

// No coin to show: its landing still comes at its moment.
void LandUnseen(engine::Component& owner, float leaves, std::function<void()> landed) {
    // The setter does nothing; the tween serves as a timer that ends at leaves + kFlightTime, just
    // as a visible flight does.
    engine::Tweens::Float(owner, 0.0f, 1.0f, kFlightTime, [](float) {})
        .SetDelay(leaves)
        .OnComplete(std::move(landed));
}

}  // namespace

void CoinFlight::Launch(engine::Component& owner, const engine::Template& coin, const Route& route, int index,
                        std::function<void()> landed) {
    // Coin 3 leaves at 0.2 + 3 * 0.1 = 0.5 s and lands at 1.0 s.
    const float leaves = kTakeOff + kSpacing * static_cast<float>(index);
    engine::Scene& scene = owner.scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    const engine::RectTransform* from = RectOf(route.from);
    const engine::RectTransform* to = RectOf(route.to);
    const engine::Canvas* canvas = route.from ? route.from->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!camera || !from || !to || !canvas) {
        LandUnseen(owner, leaves, std::move(landed));
        return;
    }
    const float screenPerReference = canvas->ScaleFactor();
    // Both centres are read once, at launch, so an element that moves during the delay or the
    // flight is not followed.
    const glm::vec2 start = engine::UiLayout::ScreenRect(*from).Center();
    const glm::vec2 end = engine::UiLayout::ScreenRect(*to).Center();
    const auto world = [&](glm::vec2 screen) {
        return camera->ScreenToWorldPoint(glm::vec3(screen, kDepth));
    };
    // Bends are offsets in reference pixels: at a scale factor of 0.5, a bend of (100, 200) lies
    // (50, 100) screen pixels from the start.
    const auto bent = [&](glm::vec2 bend) { return world(start + bend * screenPerReference); };
    const glm::vec3 takeOff = world(start);
    // The world length of one screen pixel at kDepth, measured between two lifted points one pixel
    // apart.
    const float unitsPerPixel = glm::distance(takeOff, world(start + glm::vec2(0.0f, 1.0f)));

    engine::SceneObject& flying = scene.Instantiate(coin, takeOff, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Checked before Child(0) is used and before landed is moved into the path tween, so the
    // fallback still has it to pass on.
    if (flying.ChildCount() == 0) {
        scene.Destroy(flying);
        LandUnseen(owner, leaves, std::move(landed));
        return;
    }
    engine::Transform& body = flying.Child(0).transform();
    // From reference pixels to screen pixels to world units: a scale of 100 at factor 0.5 and 0.01
    // units per pixel becomes 0.5.
    body.SetLocalScale(body.LocalScale() * screenPerReference * unitsPerPixel);
    // The spin turns the child, while the path and the landing scale drive the root, so the
    // landing scale multiplies the body's size instead of replacing it.
    engine::Tweens::LocalRotateBy(body, {body.LocalRotation().x, 0.0f, 360.0f}, kSpinTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::Loop::Restart);

    engine::Ref<engine::SceneObject> coinRef(flying);
    engine::Tweens::Path(flying.transform(), {bent(route.firstBend), bent(route.secondBend), world(end)},
                         kFlightTime, engine::PathType::CatmullRom, kPathResolution)
        .SetDelay(leaves)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([coinRef, landed = std::move(landed)] {
            if (landed) landed();
            if (auto* c = coinRef.Get()) c->scene().Destroy(*c);
        });
    engine::Tweens::ScaleTo(flying.transform(), route.landingScale, kScaleTime)
        .SetDelay(kScaleDelay + kSpacing * static_cast<float>(index))
        .SetEase(engine::Ease::Linear);
}
