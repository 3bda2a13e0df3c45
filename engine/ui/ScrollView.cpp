/*
 * Moves a content rect behind a viewport by writing its anchoredPosition, from drags, flings and a
 * spring. Whatever moves the content first measures a fresh Frame from the layout, then changes
 * the anchored position and that frame together, so later steps in the same call see the new place
 * without resolving again. Pointer events set dragging and velocity; Update leaves the content
 * alone during a drag and afterwards turns leftover velocity into a fling, or an overshoot into a
 * spring. Clamped moves go through MoveContent, free ones through Shift.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// At or below this an axis counts as having no room, which also keeps NormalizedIn from dividing
// by nearly nothing.
constexpr float kMinScrollRange = 0.01f;  // reference pixels
// The fling decays by a factor and would not reach 0 by itself, so at this speed it is cut off.
constexpr float kStopSpeed = 1.0f;        // reference pixels per second
// A drag past an elastic content's range moves it by less and less, never by the viewport's size.
constexpr float kRubberResistance = 0.55f;
constexpr float kRestDistance = 0.25f;  // reference pixels: close enough to put the content back exactly

// Approaches viewSize without reaching it: in a 100 pixel view, an overshoot of 100 shows as about
// 35.5 and one of 1000 as about 84.6.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float pulled =
        (1.0f - 1.0f / (std::abs(overshoot) * kRubberResistance / viewSize + 1.0f)) * viewSize;
    return std::copysign(pulled, overshoot);
}

// The drag past the range that Rubber turns into `shown`.
float Unrubber(float shown, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float share = std::min(std::abs(shown) / viewSize, 0.99f);
    return std::copysign((1.0f / (1.0f - share) - 1.0f) * viewSize / kRubberResistance, shown);
}

}  // namespace

std::optional<ScrollView::Frame> ScrollView::Measure() const {
    const RectTransform* contentRect = content.Get();
    const SceneObject* contentParent = contentRect ? contentRect->object().Parent() : nullptr;
    if (!contentParent) return std::nullopt;
    const std::optional<UiNode> viewportNode = UiLayout::Resolve(object());
    const std::optional<UiNode> contentNode = UiLayout::Resolve(contentRect->object());
    const std::optional<UiNode> parentNode = UiLayout::Resolve(*contentParent);
    // Rects on different canvases are in different reference pixels and cannot be compared.
    if (!viewportNode || !contentNode || !parentNode || contentNode->canvas != viewportNode->canvas)
        return std::nullopt;
    return Frame{viewportNode->rect, contentNode->rect, parentNode->placement.scale,
                 viewportNode->canvas->ScaleFactor()};
}

bool ScrollView::Scrolls(const Frame& frame, int axis) const {
    const bool allowed = axis == 0 ? horizontal : vertical;
    return allowed && (Elastic() || frame.ScrollRange()[axis] > kMinScrollRange);
}

glm::vec2 ScrollView::RestRange(const Frame& frame, int axis) const {
    const float range = frame.ScrollRange()[axis];
    // With room, a content of 300 in a viewport from 0 to 100 may have its low edge anywhere from
    // -200 to 0. Without room both ends are the same: a content 40 high rests at 60, against the
    // viewport's top.
    if (range > kMinScrollRange) return {frame.viewport.min[axis] - range, frame.viewport.min[axis]};
    const float rest = axis == 1 ? frame.viewport.max.y - frame.content.Size().y : frame.viewport.min.x;
    return {rest, rest};
}

glm::vec2 ScrollView::Overshoot(const Frame& frame) const {
    glm::vec2 over{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(frame, axis)) continue;
        const glm::vec2 rest = RestRange(frame, axis);
        const float edge = frame.content.min[axis];
        over[axis] = edge > rest.y ? edge - rest.y : edge < rest.x ? edge - rest.x : 0.0f;
    }
    return over;
}

void ScrollView::Shift(Frame& frame, glm::vec2 delta) {
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(frame, axis) || frame.contentParentScale[axis] == 0.0f) delta[axis] = 0.0f;
    }
    // delta is in canvas pixels, anchoredPosition in the parent's units. The floor keeps an axis
    // of scale 0, whose delta was zeroed above, from dividing 0 by 0.
    content->anchoredPosition += delta / glm::max(frame.contentParentScale, glm::vec2(1e-6f));
    frame.content.min += delta;
    frame.content.max += delta;
}

glm::vec2 ScrollView::NormalizedIn(const Frame& frame) const {
    glm::vec2 position{0.0f, 1.0f};
    const glm::vec2 range = frame.ScrollRange();
    for (int axis = 0; axis < 2; ++axis) {
        if (range[axis] <= kMinScrollRange) continue;
        position[axis] = (frame.viewport.min[axis] - frame.content.min[axis]) / range[axis];
    }
    return position;
}

glm::vec2 ScrollView::CurrentNormalizedPosition() const {
    const std::optional<Frame> frame = Measure();
    return frame ? NormalizedIn(*frame) : normalizedPosition;
}

glm::vec2 ScrollView::MoveContent(Frame& frame, glm::vec2 delta) {
    glm::vec2 moved{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(frame, axis) || frame.contentParentScale[axis] == 0.0f) continue;
        const glm::vec2 rest = RestRange(frame, axis);
        const float target = std::clamp(frame.content.min[axis] + delta[axis], rest.x, rest.y);
        moved[axis] = target - frame.content.min[axis];
    }
    content->anchoredPosition += moved / frame.contentParentScale;
    frame.content.min += moved;
    frame.content.max += moved;
    return moved;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    velocity = glm::vec2(0.0f);
    std::optional<Frame> frame = Measure();
    if (!frame) return;
    const glm::vec2 clamped = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    // NormalizedIn solved for the content's edge: viewport edge 0, range 200 and position 0.25 put
    // it at -50.
    const glm::vec2 targetMin = frame->viewport.min - clamped * frame->ScrollRange();
    MoveContent(*frame, targetMin - frame->content.min);
    normalizedPosition = NormalizedIn(*frame);
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    dragging = IsActiveAndEnabled();
    velocity = glm::vec2(0.0f);
    springVelocity = glm::vec2(0.0f);
    if (!Elastic()) return;
    // Caught while springing back: the drag goes on from where the content is seen.
    if (const std::optional<Frame> frame = Measure()) {
        const glm::vec2 over = Overshoot(*frame);
        const glm::vec2 viewSize = frame->viewport.Size();
        // Replaces the shown overshoot by the raw drag that produces it, so the first drag event
        // does not make the content jump.
        pressContentMin =
            frame->content.min - over + glm::vec2(Unrubber(over.x, viewSize.x), Unrubber(over.y, viewSize.y));
    }
}

void ScrollView::DragElastic(Frame& frame, const PointerEvent& event) {
    // Counted from the press instead of added up per event, because the resistance depends on the
    // whole pull: dragging back retraces the same path.
    const glm::vec2 wanted = pressContentMin + (event.position - event.pressPosition) / frame.canvasScale;
    glm::vec2 target = frame.content.min;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(frame, axis)) continue;
        const glm::vec2 rest = RestRange(frame, axis);
        const float inside = std::clamp(wanted[axis], rest.x, rest.y);
        target[axis] = inside + Rubber(wanted[axis] - inside, frame.viewport.Size()[axis]);
    }
    const glm::vec2 before = frame.content.min;
    Shift(frame, target - before);
    const float dt = scene().clock().DeltaTime();
    if (dt > 0.0f) velocity = (frame.content.min - before) / dt;
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
    if (!dragging || !IsActiveAndEnabled()) return;
    std::optional<Frame> frame = Measure();
    if (!frame || frame->canvasScale <= 0.0f) return;
    if (Elastic()) {
        DragElastic(*frame, event);
        normalizedPosition = NormalizedIn(*frame);
        return;
    }
    const glm::vec2 moved = MoveContent(*frame, event.delta / frame->canvasScale);
    const float dt = scene().clock().DeltaTime();
    // Uses what the content really moved, so pushing against an end leaves no velocity to fling
    // with; a frame with no elapsed time keeps the last value.
    if (dt > 0.0f) velocity = moved / dt;
    normalizedPosition = NormalizedIn(*frame);
}

void ScrollView::OnPointerUp(const PointerEvent&) {
    dragging = false;
    if (!inertia) velocity = glm::vec2(0.0f);
}

void ScrollView::Update() {
    std::optional<Frame> frame = Measure();
    if (!frame) return;
    const float dt = scene().clock().DeltaTime();
    // The spring is tried before the fling, since MoveContent clamps and would snap an overshot
    // content back in one step.
    if (!dragging && Elastic() && Overshoot(*frame) != glm::vec2(0.0f)) {
        velocity = glm::vec2(0.0f);
        if (dt > 0.0f) SpringBack(*frame, dt);
    } else if (!dragging && glm::length(velocity) > kStopSpeed && dt > 0.0f) {
        const glm::vec2 wanted = velocity * dt;
        const glm::vec2 moved = MoveContent(*frame, wanted);
        // Hitting an end stops the fling on that axis instead of pressing against the edge.
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(moved[axis] - wanted[axis]) > 1e-4f) velocity[axis] = 0.0f;
        }
        // The power of dt makes the slowdown independent of the frame rate: at 0.135, one step of
        // a second and two of half a second (about 0.367 each) leave the same share.
        velocity *= std::pow(decelerationRate, dt);
    } else if (!dragging) {
        velocity = glm::vec2(0.0f);
    }
    normalizedPosition = NormalizedIn(*frame);
}

// A critically damped spring per axis, from the overshoot to none: it never swings past the range.
void ScrollView::SpringBack(Frame& frame, float dt) {
    const glm::vec2 over = Overshoot(frame);
    const float omega = 2.0f / std::max(springTime, 1e-3f);
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive dt, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec2 left{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] == 0.0f) continue;
        // With springTime 0.1 omega is 20; an overshoot of 10 starting at rest with dt 1/60 gives
        // a step of 3.33, a decay of 0.717 and 9.56 left, with springVelocity near -47.8.
        const float step = (springVelocity[axis] + omega * over[axis]) * dt;
        springVelocity[axis] = (springVelocity[axis] - omega * step) * decay;
        left[axis] = (over[axis] + step) * decay;
        // A change of sign means the content crossed the edge of its range, so it is put exactly
        // on it.
        if (std::abs(left[axis]) < kRestDistance || left[axis] * over[axis] < 0.0f) {
            left[axis] = 0.0f;
            springVelocity[axis] = 0.0f;
        }
    }
    Shift(frame, left - over);
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
    springVelocity = glm::vec2(0.0f);
    if (!Elastic()) return;
    // Shown again later, the content is where it rests, not still on its way back.
    if (std::optional<Frame> frame = Measure()) Shift(*frame, -Overshoot(*frame));
}

}  // namespace engine
