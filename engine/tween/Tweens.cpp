/*
 * Builds a filled TweenRecord for each static call and hands it to the tween manager of the scene
 * its target is in. The Make overloads and MakeValue set the kind, target, end value and checked
 * duration; a call then adds what its kind needs and passes the record to Run, which finds the
 * scene and returns the handle. The property being driven is not read here: its start value is
 * captured when the tween begins. Kill and IsTweening look up the scene the same way, so they
 * reach the manager that Run added to.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Written as a >= test so that NaN fails it too: NaN and -0.5 both become 0 with a warning, while
// 0 passes silently.
float ValidDuration(TweenKind kind, float duration) {
    if (duration >= 0.0f) return duration;
    Log::Warning("{} tween duration {} is not a time; using 0", TweenProperty::Name(kind), duration);
    return 0.0f;
}

// The other overloads widen their end value to a vec4 and finish here. hasFrom stays false, so the
// start value is taken from the subject when the tween starts.
TweenRecord Make(TweenKind kind, Object& subject, glm::vec4 to, float duration) {
    TweenRecord tween;
    tween.kind = kind;
    tween.subject = Ref<Object>(subject);
    tween.to = to;
    tween.duration = ValidDuration(kind, duration);
    return tween;
}

// The subject is the scene object, not the transform, which lets SceneOf resolve it through its
// SceneObject cast.
TweenRecord Make(TweenKind kind, Transform& transform, glm::vec3 to, float duration) {
    return Make(kind, transform.Object(), glm::vec4(to, 0.0f), duration);
}

TweenRecord Make(TweenKind kind, Object& subject, float to, float duration) {
    return Make(kind, subject, glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

// Fills valueWatched instead of subject, because Target() reads that one for Value tweens. hasFrom
// is set as there is no property to read a start value from.
TweenRecord MakeValue(const Object& target, float from, float to, float duration) {
    TweenRecord tween;
    tween.kind = TweenKind::Value;
    tween.valueWatched = Ref<const Object>(target);
    tween.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    tween.hasFrom = true;
    tween.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    tween.duration = ValidDuration(TweenKind::Value, duration);
    return tween;
}

// A tween runs in its target's scene, whichever scene is current.
Scene* SceneOf(const Object* target) {
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return &object->scene();
    if (const auto* component = dynamic_cast<const Component*>(target)) return &component->scene();
    return nullptr;
}

// Takes the record by value since it owns its path and callbacks and is moved into the manager.
// Without a scene the record is dropped and the caller gets a default handle.
Tween Run(TweenRecord tween) {
    Scene* scene = SceneOf(tween.Target());
    if (!scene) {
        Log::Error("{} tween not started: its target is in no scene", TweenProperty::Name(tween.kind));
        return {};
    }
    // The frame number marks when the tween was created, which is what lets its first advance wait
    // for the following frame.
    return scene->tweens().Add(std::move(tween), scene->clock().FrameCount());
}

// The vec4 holds either Euler degrees in x, y, z or a whole quaternion. Only endIsQuaternion tells
// them apart, so the two must be passed in agreement.
Tween RunRotation(Transform& transform, TweenKind kind, glm::vec4 to, bool quaternion, float duration) {
    TweenRecord tween = Make(kind, transform.Object(), to, duration);
    tween.endIsQuaternion = quaternion;
    return Run(std::move(tween));
}

}  // namespace

Tween Tweens::MoveTo(Transform& transform, glm::vec3 worldPosition, float duration) {
    return Run(Make(TweenKind::Position, transform, worldPosition, duration));
}

Tween Tweens::LocalMoveTo(Transform& transform, glm::vec3 localPosition, float duration) {
    return Run(Make(TweenKind::LocalPosition, transform, localPosition, duration));
}

Tween Tweens::RotateTo(Transform& transform, glm::vec3 worldEulerDegrees, float duration) {
    return RunRotation(transform, TweenKind::Rotation, glm::vec4(worldEulerDegrees, 0.0f), false, duration);
}

Tween Tweens::RotateTo(Transform& transform, glm::quat worldRotation, float duration) {
    // Scaled to unit length, as only a unit quaternion is a pure rotation. The members are then
    // named one by one to keep the record's x, y, z, w order, which differs from glm's w-first
    // constructor.
    const glm::quat q = glm::normalize(worldRotation);
    return RunRotation(transform, TweenKind::Rotation, glm::vec4(q.x, q.y, q.z, q.w), true, duration);
}

Tween Tweens::LocalRotateTo(Transform& transform, glm::vec3 localEulerDegrees, float duration) {
    return RunRotation(transform, TweenKind::LocalRotation, glm::vec4(localEulerDegrees, 0.0f), false,
                       duration);
}

Tween Tweens::LocalRotateBy(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    // The tween has already been added when SetRelative runs; that is in time because relative
    // ends are resolved only when the tween starts.
    return LocalRotateTo(transform, eulerDegrees, duration).SetRelative(true);
}

Tween Tweens::ScaleTo(Transform& transform, glm::vec3 localScale, float duration) {
    return Run(Make(TweenKind::Scale, transform, localScale, duration));
}

Tween Tweens::ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, glm::vec3(uniformScale), duration);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                         float elasticity) {
    if (vibrato < 0) Log::Warning("punch vibrato {} is below 0; using 0", vibrato);
    // The negated range test also reports NaN, which would slip through a check for below 0 or
    // above 1.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        Log::Warning("punch elasticity {} is outside 0..1; clamping", elasticity);
    }
    TweenRecord tween = Make(TweenKind::PunchScale, transform, punch, duration);
    // Replaces the record's OutQuad default. The punch vector in the end value is an amplitude,
    // not a scale to arrive at.
    tween.ease = Ease::Linear;
    tween.vibrato = std::max(vibrato, 0);
    // Gives 1 for 1.5 and 0 for -0.2. NaN fails the comparison and becomes 0 as well, whereas
    // std::clamp would let it through.
    tween.elasticity = elasticity >= 0.0f ? std::min(elasticity, 1.0f) : 0.0f;
    return Run(std::move(tween));
}

Tween Tweens::Path(Transform& transform, std::vector<glm::vec3> points, float duration, PathType type,
                   int resolution) {
    // Only a warning: the tween is still added and gets a handle like any other.
    if (points.empty()) Log::Warning("path tween has no points; the transform stays where it is");
    if (resolution < 1) Log::Warning("path resolution {} is below 1; using 1", resolution);
    // The end value is a zero filler; the route is held by the path object, which the record owns.
    TweenRecord tween = Make(TweenKind::Path, transform, glm::vec3(0.0f), duration);
    tween.path = std::make_unique<TweenPath>(std::move(points), type, resolution);
    return Run(std::move(tween));
}

Tween Tweens::AnchorTo(RectTransform& rect, glm::vec2 anchoredPosition, float duration) {
    return Run(Make(TweenKind::AnchoredPosition, rect, glm::vec4(anchoredPosition, 0.0f, 0.0f), duration));
}

Tween Tweens::FillTo(Image& image, float fillAmount, float duration) {
    return Run(Make(TweenKind::ImageFill, image, fillAmount, duration));
}

Tween Tweens::FadeTo(PanelOpacity& panel, float alpha, float duration) {
    return Run(Make(TweenKind::PanelAlpha, panel, alpha, duration));
}

Tween Tweens::FadeTo(Image& image, float alpha, float duration) {
    return Run(Make(TweenKind::ImageAlpha, image, alpha, duration));
}

Tween Tweens::ColorTo(Image& image, glm::vec4 color, float duration) {
    return Run(Make(TweenKind::ImageColor, image, color, duration));
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, glm::vec4 color, float duration) {
    return Run(Make(TweenKind::SpriteColor, sprite, color, duration));
}

Tween Tweens::OrthoSizeTo(Camera& camera, float orthographicSize, float duration) {
    return Run(Make(TweenKind::OrthoSize, camera, orthographicSize, duration));
}

Tween Tweens::TextTo(Text& text, std::string finalText, float duration) {
    // The numeric end value is unused filler here, since the text to reach is kept in its own
    // string.
    TweenRecord tween = Make(TweenKind::Text, text, 0.0f, duration);
    tween.text = std::move(finalText);
    return Run(std::move(tween));
}

Tween Tweens::Float(const Object& target, float from, float to, float duration,
                    std::function<void(float)> onValue) {
    TweenRecord tween = MakeValue(target, from, to, duration);
    tween.onValue = std::move(onValue);
    return Run(std::move(tween));
}

Tween Tweens::Int(const Object& target, int from, int to, float duration, std::function<void(int)> onValue) {
    // Tweened as the progress from 0 to 1, the count worked out in double: a float holds no int past
    // 2^24 exactly, and a full wallet would count to a rounded or wrapped number.
    TweenRecord tween = MakeValue(target, 0.0f, 1.0f, duration);
    // An empty callback is left empty in the record. Wrapping it would make a callable that looks
    // set but throws std::bad_function_call when run.
    if (onValue) {
        tween.onValue = [from, to, onValue = std::move(onValue)](float progress) {
            // Widening before the subtraction keeps the difference from overflowing int: from
            // -2000000000 to 2000000000 is 4000000000. At progress 1 a count from 0 to 16777217
            // gives exactly that, where a float would give 16777216.
            const double value = from + (static_cast<double>(to) - from) * static_cast<double>(progress);
            const double lowest = std::numeric_limits<int>::min();
            const double highest = std::numeric_limits<int>::max();
            // An overshooting ease can take progress past 1: 0 to 2147483647 at 1.1 is about
            // 2362232012, and casting that to int is undefined. So the value is rounded and
            // clamped while still a double.
            onValue(static_cast<int>(std::clamp(std::round(value), lowest, highest)));
        };
    }
    return Run(std::move(tween));
}

// A target in no scene has no tweens to end, so the count is 0.
int Tweens::Kill(const Object& target, bool complete) {
    Scene* scene = SceneOf(&target);
    return scene ? scene->tweens().Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    Scene* scene = SceneOf(&target);
    return scene && scene->tweens().IsTweening(target);
}

}  // namespace engine
