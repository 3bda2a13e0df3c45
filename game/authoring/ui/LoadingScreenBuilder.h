#pragma once

namespace engine {
class Scene;
}  // namespace engine

class LoadingScreen;

// The loading overlay over every other canvas: two doors that meet in the middle, an emblem that
// fades in over them and the "Loading" label. Built closed, as the launch shows it.
class LoadingScreenBuilder {
public:
    static LoadingScreen& Build(engine::Scene& scene);
};
