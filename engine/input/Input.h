#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Key.h"
#include "engine/input/PointerHandler.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;

// The pointer and keyboard as the frame sees them. Fed from outside between ticks (by the client
// from devices, by tests and the bot synthetically); read by game code during the frame.
class Input {
public:
    Input();

    // Layers the pointer's ray from the main camera can pick.
    LayerMask raycastMask = kAllLayers;

    // The pointer for the coming frame. Changes of `held` are queued, one per frame, so that a press
    // and release fed before one tick reach the game as a press frame and then a release frame.
    void SetPointer(glm::vec2 screenPixels, bool held);
    void PressKey(Key key);

    glm::vec2 PointerPosition() const { return position; }
    bool PointerWentDown() const { return wentDown; }
    bool PointerHeld() const { return held; }
    bool PointerWentUp() const { return wentUp; }
    bool KeyWentDown(Key key) const;

    // Start of the frame: takes the next fed state and sends the pointer to whoever it captured.
    // A press is captured by the UI element under it or else by the object of the nearest collider
    // under it; the capturers get a drag every frame while held and the release, wherever it is.
    void Dispatch(Scene& scene);
    // End of the frame: clears what only holds for one frame.
    void EndFrame();

private:
    struct PointerSample {
        glm::vec2 position{0.0f};
        bool held = false;
    };

    PointerSample NextSample();
    void Capture(Scene& scene);
    void CaptureObjectUnderPointer(Scene& scene);
    void Send(void (PointerHandler::*hook)(const PointerEvent&));

    std::vector<PointerSample> pending;
    std::bitset<kKeyCount> pendingKeys;
    std::bitset<kKeyCount> keysDown;
    std::vector<Ref<Component>> capturers;

    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

}  // namespace engine
