#include "engine/ui/UiPicker.h"
// PLACEHOLDER: replaced by the screen UI model.
namespace engine {
PointerHandler* PickUi(Scene&, glm::vec2) { return nullptr; }
}  // namespace engine
