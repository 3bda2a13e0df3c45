/*
 * Turns SDL events into one pointer and a stream of key presses for the engine. Handle sorts
 * events by type, converts positions to pixels with y up, and passes finger events on to
 * HandleFinger. Two pieces of state last between events: whether the left button is held, which
 * motion events don't say here, and which finger currently acts as the pointer.
 */
#include "client/platform/InputMapper.h"

#include "engine/input/Input.h"

namespace client {

// Nothing clears the bit again, so a blocked key stays blocked for the mapper's lifetime.
void InputMapper::BlockKey(engine::Key key) {
    blocked.set(static_cast<std::size_t>(key));
}

// With a 540x960 window and a 1080x1920 drawable, the top left pixel (0, 0) has its centre at
// (0.5, 0.5) and maps to (1, 1919). The lower limit of 1 keeps a zero-sized window from dividing
// by zero.
glm::vec2 InputMapper::WindowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(drawableSize) / window;
    // SDL reports the pixel the cursor is in; its centre is half a pixel further.
    const glm::vec2 centre = windowPoint + 0.5f;
    return {centre.x * scale.x, (window.y - centre.y) * scale.y};
}

glm::vec2 InputMapper::FingerToScreen(glm::vec2 normalised, glm::ivec2 drawableSize) {
    const glm::vec2 size(drawableSize);
    return {normalised.x * size.x, (1.0f - normalised.y) * size.y};
}

// The two ranges are mapped by offset, so engine::Key must keep A to Z and Num0 to Num9
// consecutive and in order.
std::optional<engine::Key> InputMapper::MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (key - SDLK_0));
    switch (key) {
        case SDLK_SPACE:
            return engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Enter;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_LEFT:
            return engine::Key::Left;
        case SDLK_RIGHT:
            return engine::Key::Right;
        case SDLK_UP:
            return engine::Key::Up;
        case SDLK_DOWN:
            return engine::Key::Down;
        default:
            return std::nullopt;
    }
}

void InputMapper::Handle(const SDL_Event& event, engine::Input& input, glm::ivec2 windowSize,
                         glm::ivec2 drawableSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
            input.SetPointer(WindowToScreen({event.button.x, event.button.y}, windowSize, drawableSize),
                             mouseHeld);
            return;
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, mouse movement must not pull it away.
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger) return;
            input.SetPointer(WindowToScreen({event.motion.x, event.motion.y}, windowSize, drawableSize),
                             mouseHeld);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, event.type, input, drawableSize);
            return;
        case SDL_KEYDOWN:
            // A held key counts as one press, so the system's auto-repeat is dropped.
            if (event.key.repeat) return;
            if (const auto key = MapKey(event.key.keysym.sym);
                key && !blocked.test(static_cast<std::size_t>(*key)))
                input.PressKey(*key);
            return;
        default:
            return;
    }
}

void InputMapper::HandleFinger(const SDL_TouchFingerEvent& touch, Uint32 type, engine::Input& input,
                               glm::ivec2 drawableSize) {
    // Only the first finger down is the pointer; others are ignored until it lifts.
    if (type == SDL_FINGERDOWN && !finger) finger = touch.fingerId;
    if (!finger || *finger != touch.fingerId) return;
    const bool down = type != SDL_FINGERUP;
    input.SetPointer(FingerToScreen({touch.x, touch.y}, drawableSize), down);
    // Released only after the lift was reported; until then a second finger can't take over the
    // pointer.
    if (!down) finger.reset();
}

}  // namespace client
