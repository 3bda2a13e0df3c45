#pragma once

#include <bitset>
#include <optional>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {
class Input;
}  // namespace engine

namespace client {

// Feeds SDL's mouse, touch and keyboard events into the engine's input: the left mouse button or the
// first finger down is the pointer, in drawable pixels from the bottom left; keys map to engine::Key.
class InputMapper {
public:
    // Events for this key are dropped (debug keys outside a debug run).
    void BlockKey(engine::Key key);
    void Handle(const SDL_Event& event, engine::Input& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // A mouse position in window coordinates (y down, points) to screen pixels (y up, drawable pixels).
    static glm::vec2 WindowToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // A touch position, normalised 0-1 over the window with y down, to screen pixels.
    static glm::vec2 FingerToScreen(glm::vec2 normalised, glm::ivec2 drawableSize);
    static std::optional<engine::Key> MapKey(SDL_Keycode key);

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type, engine::Input& input,
                      glm::ivec2 drawableSize);

    std::bitset<engine::kKeyCount> blocked;
    bool mouseHeld = false;
    std::optional<SDL_FingerID> finger;
};

}  // namespace client
