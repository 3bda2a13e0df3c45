#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

namespace engine {

enum class Loop { Restart, Yoyo, Incremental };

// What a tween drives. Transform kinds write through their SceneObject's transform; the others write
// a field of their component, or (Value) hand the value to a callback.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
    PunchScale,
    Path,
    AnchoredPosition,
    ImageFill,
    ImageColor,
    ImageAlpha,
    PanelAlpha,
    SpriteColor,
    OrthoSize,
    Value,
    Text,
};

// One tween, stored by value in the manager's flat list. Values of every width live in vec4s
// (quaternions as x, y, z, w) so that stepping needs no per-kind storage.
struct TweenRecord {
    std::uint64_t id = 0;
    std::int64_t createdFrame = 0;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    Loop loopType = Loop::Restart;
    bool relative = false;
    bool hasFrom = false;
    bool endIsQuaternion = false;  // rotations given as a quaternion rather than Euler degrees
    bool started = false;
    bool finished = false;
    int loops = 1;  // negative: endless
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;  // since creation
    glm::vec4 from{0.0f};  // the From() value until the start, then the start value
    glm::vec4 to{0.0f};    // end value; the offset for relative rotations, the amplitude for punches
    int vibrato = 0;
    float elasticity = 0.0f;

    Ref<Object> subject;             // what is written; empty for Value tweens
    Ref<const Object> valueWatched;  // what a Value tween lives and dies with
    std::unique_ptr<TweenPath> path;
    std::string text;       // a text tween's final text
    std::string startText;  // and what the label said when it started

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void(float)> onValue;

    const Object* Target() const { return kind == TweenKind::Value ? valueWatched.Get() : subject.Get(); }
};

}  // namespace engine
