/*
 * Turns the four haptic patterns into timed rumbles through SDL's game controller API. Init must
 * succeed before a pulse does anything, and each pulse first goes through FindController, which
 * keeps the open controller or looks for another.
 */
#include "client/platform/ControllerRumble.h"

#include <algorithm>

#include <SDL.h>

#include "engine/log/Log.h"

namespace client {

ControllerRumble::~ControllerRumble() {
    // The controller is closed before the subsystem that owns it shuts down.
    if (controller) SDL_GameControllerClose(controller);
    if (available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Init() {
    if (available) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Info("No game controllers ({}); haptics stay off", SDL_GetError());
        return;
    }
    available = true;
    FindController();
}

bool ControllerRumble::FindController() {
    if (controller && SDL_GameControllerGetAttached(controller)) return true;
    // A controller that was unplugged still holds its handle, which has to be closed before a new
    // search.
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* opened = SDL_GameControllerOpen(i);
        if (opened && SDL_GameControllerHasRumble(opened)) {
            controller = opened;
            return true;
        }
        // Controllers without rumble are closed again, so at most one stays open.
        if (opened) SDL_GameControllerClose(opened);
    }
    return false;
}

void ControllerRumble::Rumble(float low, float high, std::uint32_t milliseconds) {
    if (!available || !FindController()) return;
    // Clamping keeps the cast in range; 0.4 becomes 26214 of 65535.
    const auto strength = [](float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 0xFFFF); };
    SDL_GameControllerRumble(controller, strength(low), strength(high), milliseconds);
}

void ControllerRumble::LightImpact() {
    Rumble(0.0f, 0.4f, 40);
}

void ControllerRumble::MediumImpact() {
    Rumble(0.3f, 0.6f, 70);
}

void ControllerRumble::Success() {
    Rumble(0.4f, 0.9f, 160);
}

void ControllerRumble::Failure() {
    Rumble(0.9f, 0.2f, 300);
}

}  // namespace client
