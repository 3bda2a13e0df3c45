#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// Drags its content inside its own rect (the viewport), which also clips the content. Clamped, the
// content is kept covering the viewport on each scrolling axis, and an axis on which the content is
// no larger than the viewport does not scroll. Elastic, the content follows a drag past its range
// with growing resistance and springs back into it when let go; then every allowed axis can be
// pulled, a content no larger than the viewport resting at its top left. Disabling the component
// stops dragging and puts the content back in its range.
class ScrollView final : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    // 0..1 per axis: x 0 shows the content's left edge, y 1 its top. Refreshed every frame and after
    // every move; change it through SetNormalizedPosition. An axis with no room to scroll reads x 0, y 1.
    glm::vec2 normalizedPosition{0.0f, 1.0f};
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the fling speed left after one second
    enum class Movement { Clamped, Elastic };
    Movement movement = Movement::Clamped;
    float springTime = 0.1f;  // seconds: an elastic content is back within about half a second

    void SetNormalizedPosition(glm::vec2 position);
    // Measured from the layout now, without waiting for the next frame.
    glm::vec2 CurrentNormalizedPosition() const;
    glm::vec2 Velocity() const { return velocity; }  // reference pixels per second

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Viewport and content on the canvas, and the scales that turn canvas pixels into the content's
    // anchored units and screen pixels into canvas pixels.
    struct Frame {
        UiRect viewport;
        UiRect content;
        glm::vec2 contentParentScale{1.0f};
        float canvasScale = 1.0f;

        glm::vec2 ScrollRange() const { return content.Size() - viewport.Size(); }
    };

    std::optional<Frame> Measure() const;
    bool Scrolls(const Frame& frame, int axis) const;
    bool Elastic() const { return movement == Movement::Elastic; }
    // The lowest and highest left/bottom edge the content may rest at on an axis, in canvas pixels.
    glm::vec2 RestRange(const Frame& frame, int axis) const;
    // How far the content lies past its rest range, in canvas pixels (0 inside it).
    glm::vec2 Overshoot(const Frame& frame) const;
    // Moves the content by a canvas-pixel delta with no clamp (elastic movement).
    void Shift(Frame& frame, glm::vec2 delta);
    void DragElastic(Frame& frame, const PointerEvent& event);
    void SpringBack(Frame& frame, float dt);
    glm::vec2 NormalizedIn(const Frame& frame) const;
    // Moves the content (and frame.content with it) by a canvas-pixel delta, clamped to the scroll
    // range; returns what it moved.
    glm::vec2 MoveContent(Frame& frame, glm::vec2 delta);

    glm::vec2 velocity{0.0f};
    glm::vec2 springVelocity{0.0f};
    glm::vec2 pressContentMin{0.0f};  // where an elastic drag took the content from
    bool dragging = false;
};

}  // namespace engine
