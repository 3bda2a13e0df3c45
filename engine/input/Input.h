#pragma once
// PLACEHOLDER: replaced by pointer and keyboard input.
namespace engine {
class Scene;
class Input {
public:
    void Dispatch(Scene&) {}
    void EndFrame() {}
};
}  // namespace engine
