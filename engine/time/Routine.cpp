/*
 * Passes a coroutine frame from owner to owner so that one holder at a time must destroy it, and
 * ties an awaited child to its parent.
 */
#include "engine/time/Routine.h"

#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame) frame.destroy();
        frame = std::exchange(other.frame, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame) frame.destroy();
}

Routine::Frame Routine::Release() noexcept {
    return std::exchange(frame, {});
}

std::coroutine_handle<> Routine::await_suspend(Frame parent) const noexcept {
    // Bind first: returning the handle starts the child, whose first wait already reads the
    // scheduler and entry id copied here.
    frame.promise().BindChild(parent.promise(), parent);
    return frame;
}

Routine Run(Routine child) {
    return child;
}

}  // namespace engine
