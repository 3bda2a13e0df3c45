/*
 * Turns a tween's kind into reads and writes on the thing it animates, carrying each kind's value
 * as a vec4 whose unused components are ignored. Begin fixes the start and end values in the
 * record, then Apply runs for each step: it picks the direction and lap, eases the fraction,
 * computes the value, writes it to the target and returns it. Begin therefore has to come before
 * Apply, since paths, rotations and texts are only in their usable form afterwards. The kind alone
 * decides what the subject is cast to, and the subject is dereferenced without a check, so callers
 * must make sure that the target still exists.
 */
#include "engine/tween/TweenProperty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Exact at both ends, unlike a + (b - a) * t.
glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t) {
    // With a = 1e8 and b = 1, the shorter formula gives 0 at t = 1, because b - a rounds to -1e8
    // in float; this one gives b itself.
    return a * (1.0f - t) + b * t;
}

// Stored as x, y, z, w, the order that ToQuat relies on to undo this.
glm::vec4 ToVec4(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The constructor takes w first, while the vec4 keeps it last.
glm::quat ToQuat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// The ends are returned untouched, free of rounding. It also means that an eased value outside
// 0..1 is held at the nearer end, so an absolute rotation does not swing past its target.
glm::vec4 Slerp(glm::vec4 from, glm::vec4 to, float t) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return ToVec4(glm::slerp(ToQuat(from), ToQuat(to), t));
}

// Swings around zero `vibrato` times with an amplitude falling to nothing; elasticity scales the
// swings to the other side. Vibrato 0 is no vibration: one swing out and back.
float PunchWave(float t, int vibrato, float elasticity) {
    // Rises from 0 to 1 at t = 0.5 and falls back to about 0 at t = 1.
    if (vibrato <= 0) return std::sin(t * std::numbers::pi_v<float>);
    // With vibrato 2 and elasticity 0.5, t = 0.125 gives a wave of 1, scaled by 0.875 to 0.875; t
    // = 0.375 gives -1, which becomes -0.5 * 0.625 = -0.3125. At t = 1 the last factor is 0, so
    // the punch ends on the start scale.
    const float wave = std::sin(t * static_cast<float>(vibrato) * 2.0f * std::numbers::pi_v<float>);
    return (wave >= 0.0f ? wave : wave * elasticity) * (1.0f - t);
}

// In UTF-8 the bytes after a character's first have 10 as their top two bits: 0xA9 masks to 0x80,
// while 'A' (0x41) masks to 0x40.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePointCount(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Bytes taken by the first `count` code points, so that a cut never splits a character.
std::size_t PrefixBytes(const std::string& text, std::size_t count) {
    // For "aéb", whose é takes two bytes, a count of 2 stops at byte 3, where the third character
    // begins. A count at or beyond the text's length falls through to the full size.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

// Valid only for the kinds whose subject is a SceneObject; the cast is unchecked.
Transform& TransformOf(const TweenRecord& tween) {
    return static_cast<SceneObject*>(tween.subject.Get())->transform();
}

// T must be the component type that belongs to the tween's kind, because static_cast does not
// verify it.
template <class T>
T& ComponentOf(const TweenRecord& tween) {
    return *static_cast<T*>(tween.subject.Get());
}

bool IsRotation(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}

}  // namespace

// Rotations take 3 numbers because a given start value is in Euler angles, even though Begin then
// stores it as a quaternion. Text gives 0, as its start is the label's own content.
int TweenProperty::FromWidth(TweenKind kind) {
    switch (kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::Path:
            return 3;
        case TweenKind::AnchoredPosition:
            return 2;
        case TweenKind::ImageColor:
        case TweenKind::SpriteColor:
            return 4;
        case TweenKind::ImageFill:
        case TweenKind::ImageAlpha:
        case TweenKind::PanelAlpha:
        case TweenKind::OrthoSize:
        case TweenKind::Value:
            return 1;
        case TweenKind::Text:
            return 0;
    }
    return 0;
}

const char* TweenProperty::Name(TweenKind kind) {
    switch (kind) {
        case TweenKind::Position:
            return "position";
        case TweenKind::LocalPosition:
            return "local position";
        case TweenKind::Rotation:
            return "rotation";
        case TweenKind::LocalRotation:
            return "local rotation";
        case TweenKind::Scale:
            return "scale";
        case TweenKind::PunchScale:
            return "punch scale";
        case TweenKind::Path:
            return "path";
        case TweenKind::AnchoredPosition:
            return "anchored position";
        case TweenKind::ImageFill:
            return "image fill";
        case TweenKind::ImageColor:
            return "image colour";
        case TweenKind::ImageAlpha:
            return "image alpha";
        case TweenKind::PanelAlpha:
            return "panel alpha";
        case TweenKind::SpriteColor:
            return "sprite colour";
        case TweenKind::OrthoSize:
            return "orthographic size";
        case TweenKind::Value:
            return "value";
        case TweenKind::Text:
            return "text";
    }
    return "tween";
}

// Must run once per tween: it converts from and to in place, so a second run would add a relative
// offset twice or read a quaternion as Euler angles. Running it when the delay is over makes the
// start value the one the target has at that moment.
void TweenProperty::Begin(TweenRecord& tween) {
    if (!tween.hasFrom) {
        tween.from = Read(tween);
    } else if (IsRotation(tween.kind)) {
        // Read already returns rotations as quaternions, so only a start value given by the caller
        // needs converting.
        tween.from = ToVec4(Transform::Euler(glm::vec3(tween.from)));
    }
    switch (tween.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            // Relative rotations stay Euler offsets (so 360 degrees is a full turn); absolute ones
            // become quaternions and take the short way.
            if (!tween.relative && !tween.endIsQuaternion) {
                tween.to = ToVec4(Transform::Euler(glm::vec3(tween.to)));
            } else if (tween.relative && tween.endIsQuaternion) {
                // RotationAt multiplies the offset by the progress, which works on angles but not
                // on quaternion components.
                tween.to = glm::vec4(Transform::ToEuler(ToQuat(tween.to)), 0.0f);
            }
            break;
        case TweenKind::Path:
            // The offset has to come before Build, which flattens the points into the samples that
            // PointAt uses.
            if (tween.relative) tween.path->Offset(glm::vec3(tween.from));
            tween.path->Build(glm::vec3(tween.from));
            break;
        case TweenKind::Text:
            // Driven by the share of the way done; the label's own text is what gets replaced.
            tween.startText = ComponentOf<Text>(tween).text;
            // Going from 0 to 1 makes the interpolated x the eased progress itself, which
            // WriteText takes as the share done.
            tween.from = glm::vec4(0.0f);
            tween.to = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
            break;
        case TweenKind::PunchScale:
            break;  // the punch is an offset already
        default:
            // From 3 with a relative 2, the end becomes 5; later steps need not know that it was
            // relative.
            if (tween.relative) tween.to += tween.from;
            break;
    }
}

// On a Yoyo's odd loops the fraction is mirrored before easing, so the way back retraces the same
// curve: loop 1 at 0.25 evaluates the ease at 0.75. A Yoyo of two loops therefore finishes on its
// start value. Only Incremental passes its loop number on as laps; the other types repeat the same
// span.
glm::vec4 TweenProperty::Apply(TweenRecord& tween, int loop, float fraction) {
    const bool backwards = tween.loopType == Loop::Yoyo && loop % 2 == 1;
    const float eased = Evaluate(tween.ease, backwards ? 1.0f - fraction : fraction);
    const int laps = tween.loopType == Loop::Incremental ? loop : 0;
    const glm::vec4 value = ValueAt(tween, laps, eased);
    Write(tween, value);
    return value;
}

glm::vec4 TweenProperty::ValueAt(const TweenRecord& tween, int laps, float eased) {
    const float lapCount = static_cast<float>(laps);
    switch (tween.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            return RotationAt(tween, laps, eased);
        case TweenKind::PunchScale:
            // The end value is the punch's size, not a destination, and laps do not count since
            // each punch returns to the start.
            return tween.from + tween.to * PunchWave(eased, tween.vibrato, tween.elasticity);
        case TweenKind::Path: {
            // Each finished lap shifts the path by the gap between its ends, so the next one
            // starts where the last stopped.
            const glm::vec3 lap = tween.path->LastPoint() - tween.path->FirstPoint();
            return glm::vec4(tween.path->PointAt(eased) + lap * lapCount, 0.0f);
        }
        default:
            // From 2 to 5 with two laps done and eased 0.5, this is 3.5 + 3 * 2 = 9.5.
            return Lerp(tween.from, tween.to, eased) + (tween.to - tween.from) * lapCount;
    }
}

glm::vec4 TweenProperty::RotationAt(const TweenRecord& tween, int laps, float eased) {
    if (!tween.relative) return Slerp(tween.from, tween.to, eased);  // incremental laps: see Tweens.h
    // An offset of 90 degrees after one lap at eased 0.5 gives 135. Scaling angles keeps whole
    // turns, which a slerp between quaternions would lose.
    const glm::vec3 turned = glm::vec3(tween.to) * (static_cast<float>(laps) + eased);
    // With the offset on the right, the turn is about the axes of the starting orientation.
    return ToVec4(ToQuat(tween.from) * Transform::Euler(turned));
}

// Has to use the same property and space as Write for each kind, or the tween would jump on its
// first step.
glm::vec4 TweenProperty::Read(const TweenRecord& tween) {
    switch (tween.kind) {
        case TweenKind::Position:
        case TweenKind::Path:
            return glm::vec4(TransformOf(tween).Position(), 0.0f);
        case TweenKind::LocalPosition:
            return glm::vec4(TransformOf(tween).LocalPosition(), 0.0f);
        case TweenKind::Rotation:
            return ToVec4(TransformOf(tween).Rotation());
        case TweenKind::LocalRotation:
            return ToVec4(TransformOf(tween).LocalRotation());
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            return glm::vec4(TransformOf(tween).LocalScale(), 0.0f);
        case TweenKind::AnchoredPosition:
            return glm::vec4(ComponentOf<RectTransform>(tween).anchoredPosition, 0.0f, 0.0f);
        case TweenKind::ImageFill:
            return glm::vec4(ComponentOf<Image>(tween).fillAmount, 0.0f, 0.0f, 0.0f);
        case TweenKind::ImageColor:
            return ComponentOf<Image>(tween).color;
        case TweenKind::ImageAlpha:
            return glm::vec4(ComponentOf<Image>(tween).color.w, 0.0f, 0.0f, 0.0f);
        case TweenKind::PanelAlpha:
            return glm::vec4(ComponentOf<PanelOpacity>(tween).alpha, 0.0f, 0.0f, 0.0f);
        case TweenKind::SpriteColor:
            return ComponentOf<SpriteRenderer>(tween).color;
        case TweenKind::OrthoSize:
            return glm::vec4(ComponentOf<Camera>(tween).orthographicSize, 0.0f, 0.0f, 0.0f);
        // Neither has a number to read from the target: a Value keeps the start it was given, and
        // Begin sets a Text's own range.
        case TweenKind::Value:
        case TweenKind::Text:
            return tween.from;
    }
    return tween.from;
}

void TweenProperty::Write(TweenRecord& tween, const glm::vec4& value) {
    switch (tween.kind) {
        case TweenKind::Position:
        case TweenKind::Path:
            TransformOf(tween).SetPosition(glm::vec3(value));
            break;
        case TweenKind::LocalPosition:
            TransformOf(tween).SetLocalPosition(glm::vec3(value));
            break;
        case TweenKind::Rotation:
            TransformOf(tween).SetRotation(ToQuat(value));
            break;
        case TweenKind::LocalRotation:
            TransformOf(tween).SetLocalRotation(ToQuat(value));
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            TransformOf(tween).SetLocalScale(glm::vec3(value));
            break;
        case TweenKind::AnchoredPosition:
            ComponentOf<RectTransform>(tween).anchoredPosition = glm::vec2(value);
            break;
        case TweenKind::ImageFill:
            ComponentOf<Image>(tween).fillAmount = value.x;
            break;
        case TweenKind::ImageColor:
            ComponentOf<Image>(tween).color = value;
            break;
        case TweenKind::ImageAlpha:
            // Touches alpha alone, so that another tween or other code can change the rest of the
            // colour meanwhile.
            ComponentOf<Image>(tween).color.w = value.x;
            break;
        case TweenKind::PanelAlpha:
            ComponentOf<PanelOpacity>(tween).alpha = value.x;
            break;
        case TweenKind::SpriteColor:
            ComponentOf<SpriteRenderer>(tween).color = value;
            break;
        case TweenKind::OrthoSize:
            ComponentOf<Camera>(tween).orthographicSize = value.x;
            break;
        case TweenKind::Value:
            break;  // the manager hands it to the callback
        case TweenKind::Text:
            WriteText(tween, value.x);
            break;
    }
}

// Rebuilds the label from the two stored texts at each step, so progress may also run backwards.
// With "abcde" turning into "XYZ" at 0.5, replaced is 1 and kept is 4, which gives "Xbcd"; at 1
// both are 3 and only "XYZ" remains.
void TweenProperty::WriteText(TweenRecord& tween, float progress) {
    // Overshooting eases and incremental laps can leave 0..1, and a negative value must not reach
    // the unsigned casts below.
    const float done = std::clamp(progress, 0.0f, 1.0f);
    const std::size_t finalLength = CodePointCount(tween.text);
    const std::size_t startLength = CodePointCount(tween.startText);
    // The first characters of the final text, then what is left of the old one from there: a longer
    // old text gives up its tail at the same pace, so both ends are exact and the label never blanks.
    const auto replaced = static_cast<std::size_t>(std::floor(done * static_cast<float>(finalLength)));
    // Compared first because an unsigned subtraction would wrap when the new text is the longer
    // one.
    const std::size_t surplus = startLength > finalLength ? startLength - finalLength : 0;
    const std::size_t kept =
        startLength - static_cast<std::size_t>(std::floor(done * static_cast<float>(surplus)));
    std::string& label = ComponentOf<Text>(tween).text;
    label.assign(tween.text, 0, PrefixBytes(tween.text, replaced));
    // False once the new characters cover all that is kept of the old text, so there is no tail to
    // add.
    if (kept > replaced) {
        const std::size_t from = PrefixBytes(tween.startText, replaced);
        label.append(tween.startText, from, PrefixBytes(tween.startText, kept) - from);
    }
}

}  // namespace engine
