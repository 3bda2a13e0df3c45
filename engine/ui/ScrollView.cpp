/*
 * Scrolls content by editing its anchoredPosition, driven by dragging, flinging or
 * SetNormalizedPosition. Each of these takes a fresh Frame from Measure and passes the wanted move
 * to MoveContent, which clamps it and shifts the frame along, so normalizedPosition can then be
 * derived from that same frame. A drag leaves its speed in velocity, which Update spends after
 * release until it decays or the content meets an end.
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

constexpr float kMinScrollRange = 0.01f;  // reference pixels
constexpr float kStopSpeed = 1.0f;        // reference pixels per second

}  // namespace

std::optional<ScrollView::Frame> ScrollView::Measure() const {
    const RectTransform* contentRect = content.Get();
    const SceneObject* contentParent = contentRect ? contentRect->object().Parent() : nullptr;
    if (!contentParent) return std::nullopt;
    const std::optional<UiNode> viewportNode = UiLayout::Resolve(object());
    const std::optional<UiNode> contentNode = UiLayout::Resolve(contentRect->object());
    const std::optional<UiNode> parentNode = UiLayout::Resolve(*contentParent);
    // Rects on different canvases are in different reference pixels and cannot be compared, so
    // such content counts as unmeasurable.
    if (!viewportNode || !contentNode || !parentNode || contentNode->canvas != viewportNode->canvas)
        return std::nullopt;
    return Frame{viewportNode->rect, contentNode->rect, parentNode->placement.scale,
                 viewportNode->canvas->ScaleFactor()};
}

bool ScrollView::Scrolls(const Frame& frame, int axis) const {
    const bool allowed = axis == 0 ? horizontal : vertical;
    return allowed && frame.ScrollRange()[axis] > kMinScrollRange;
}

glm::vec2 ScrollView::NormalizedIn(const Frame& frame) const {
    glm::vec2 position{0.0f, 1.0f};
    const glm::vec2 range = frame.ScrollRange();
    for (int axis = 0; axis < 2; ++axis) {
        if (range[axis] <= kMinScrollRange) continue;
        // With a viewport from 0 to 100 and content from -200 to 100, the range is 200 and the
        // position is (0 + 200) / 200 = 1, the top or right end.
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
    const glm::vec2 range = frame.ScrollRange();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(frame, axis) || frame.contentParentScale[axis] == 0.0f) continue;
        // The content's low edge may lie between this bound and the viewport's low edge; beyond
        // either, a gap would open inside the viewport.
        const float lowest = frame.viewport.min[axis] - range[axis];
        const float target =
            std::clamp(frame.content.min[axis] + delta[axis], lowest, frame.viewport.min[axis]);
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
    // Inverse of NormalizedIn: position 0.5 with a range of 200 puts the content's low edge 100
    // below the viewport's.
    const glm::vec2 targetMin = frame->viewport.min - clamped * frame->ScrollRange();
    MoveContent(*frame, targetMin - frame->content.min);
    normalizedPosition = NormalizedIn(*frame);
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    dragging = IsActiveAndEnabled();
    velocity = glm::vec2(0.0f);
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
    if (!dragging || !IsActiveAndEnabled()) return;
    std::optional<Frame> frame = Measure();
    if (!frame || frame->canvasScale <= 0.0f) return;
    const glm::vec2 moved = MoveContent(*frame, event.delta / frame->canvasScale);
    const float dt = scene().clock().DeltaTime();
    // Uses the clamped move, so dragging against an end builds up no speed; a zero time step keeps
    // the last value.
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
    if (!dragging && glm::length(velocity) > kStopSpeed && dt > 0.0f) {
        const glm::vec2 wanted = velocity * dt;
        const glm::vec2 moved = MoveContent(*frame, wanted);
        // Hitting an end stops the fling on that axis instead of pressing against the edge.
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(moved[axis] - wanted[axis]) > 1e-4f) velocity[axis] = 0.0f;
        }
        // Raising the rate to the time step makes the decay independent of frame rate: two
        // half-second steps multiply to the same 0.135 as one full second.
        velocity *= std::pow(decelerationRate, dt);
    } else if (!dragging) {
        // Decay only approaches zero, so the slow remainder of a fling is cut off here.
        velocity = glm::vec2(0.0f);
    }
    normalizedPosition = NormalizedIn(*frame);
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
}

}  // namespace engine
