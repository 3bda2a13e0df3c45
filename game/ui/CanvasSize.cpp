#include "game/ui/CanvasSize.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace {
// An element under no canvas is laid out on nothing; the portrait reference keeps the maths sane.
constexpr glm::vec2 kPortraitReference{1080.0f, 1920.0f};
}  // namespace

glm::vec2 CanvasSize::Of(const engine::SceneObject& element) {
    if (const auto* canvas = element.GetComponentInParent<engine::Canvas>())
        return canvas->referenceResolution;
    return kPortraitReference;
}
