#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class Image;
class PanelOpacity;
class SpriteRenderer;
class Text;
class Camera;

// Starts tweens in their target's scene. Each returns a handle to configure it:
//   Tweens::MoveTo(t, p, 0.4f).SetDelay(0.15f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// The defaults: OutQuad (Linear for punches), one loop, no delay. A tween captures its start value
// when its delay is over and first advances in the frame after the one it was created in.
//
// Targets: transform tweens belong to the transform's scene object, the others to their component,
// Float and Int to the object given. A tween whose target is destroyed ends without callbacks.
//
// Rotations: absolute ones take the short way; relative ones (LocalRotateBy, or SetRelative) turn
// through the Euler offset, so a 360 degree offset is a full turn. Incremental loops on an absolute
// rotation play like Restart.
//
// Arguments out of range (a negative duration, a negative vibrato, ...) are logged and corrected.
class Tweens {
public:
    static Tween MoveTo(Transform& transform, glm::vec3 worldPosition, float duration);
    static Tween LocalMoveTo(Transform& transform, glm::vec3 localPosition, float duration);
    static Tween RotateTo(Transform& transform, glm::vec3 worldEulerDegrees, float duration);
    static Tween RotateTo(Transform& transform, glm::quat worldRotation, float duration);
    static Tween LocalRotateTo(Transform& transform, glm::vec3 localEulerDegrees, float duration);
    static Tween LocalRotateBy(Transform& transform, glm::vec3 eulerDegrees, float duration);
    static Tween ScaleTo(Transform& transform, glm::vec3 localScale, float duration);
    static Tween ScaleTo(Transform& transform, float uniformScale, float duration);
    // Swings the local scale around its start by punch, vibrato times, fading out and ending exactly
    // at the start; elasticity (0..1) is how far the swings go back past the start. Vibrato 0 is one
    // swing out and back, no vibration.
    static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Moves along a path that starts where the transform is when the tween starts and passes through
    // every point (world space; offsets from the start with SetRelative), at an even speed along it.
    // CatmullRom curves through the points, flattened into `resolution` segments between two points.
    static Tween Path(Transform& transform, std::vector<glm::vec3> points, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);

    static Tween AnchorTo(RectTransform& rect, glm::vec2 anchoredPosition, float duration);
    static Tween FillTo(Image& image, float fillAmount, float duration);
    static Tween FadeTo(PanelOpacity& panel, float alpha, float duration);
    static Tween FadeTo(Image& image, float alpha, float duration);
    static Tween ColorTo(Image& image, glm::vec4 color, float duration);
    static Tween ColorTo(SpriteRenderer& sprite, glm::vec4 color, float duration);
    static Tween OrthoSizeTo(Camera& camera, float orthographicSize, float duration);
    // Replaces what the label says with finalText a character (code point) at a time, from its first
    // one: the first progress * length characters are the new ones, the rest still the old text's
    // (whose surplus over the new length goes at the same pace), never half of a character.
    static Tween TextTo(Text& text, std::string finalText, float duration);

    // Hands the value to onValue every step; the tween lives and dies with target.
    static Tween Float(const Object& target, float from, float to, float duration,
                       std::function<void(float)> onValue);
    // Counts in whole numbers (rounded), ending exactly at `to`.
    static Tween Int(const Object& target, int from, int to, float duration,
                     std::function<void(int)> onValue);

    // Ends the tweens of target: a component's own, or a scene object's transform tweens together
    // with the tweens of its components (children are left alone). Without complete, values stay where
    // they are and nothing is called; with it, end values are set (an endless tween's current loop)
    // and only OnComplete runs. Tweens started by those OnCompletes live on. Returns how many ended.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
};

}  // namespace engine
