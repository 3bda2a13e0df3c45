#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {
class Component;
class SceneObject;
class Template;
}  // namespace engine

// One coin of a shower, flown through the world over the screens. Its route joins two screen
// elements and is laid out on their canvas, then lifted into the world with the camera the player
// sees, so the coin lands where the icon is drawn at every window size. It leaves 0.2 s after the
// shower starts and 0.1 s after the coin before it, flies for 0.5 s (in-quad) while it spins, and
// takes its landing scale over 0.45 s from 0.2 s into its flight. Child 0 of the template is the
// spinning body, sized in reference pixels by its local scale.
class CoinFlight {
public:
    struct Route {
        const engine::SceneObject* from = nullptr;  // the coin leaves from this element's centre
        const engine::SceneObject* to = nullptr;    // and lands on this one's
        // Where the path bends on the way, from the start in reference pixels of from's canvas.
        glm::vec2 firstBend{0.0f};
        glm::vec2 secondBend{0.0f};
        float landingScale = 1.0f;
    };

    // Flies coin `index` of a shower; landed runs when it lands. A coin that cannot fly (no camera,
    // an element off every canvas, a template without its body) still lands at its moment, unseen.
    static void Launch(engine::Component& owner, const engine::Template& coin, const Route& route, int index,
                       std::function<void()> landed);
};
