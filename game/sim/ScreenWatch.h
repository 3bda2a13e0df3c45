#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class EventTimeline;

namespace engine {
class Scene;
}  // namespace engine

// Which screens and panels show, looked at after every frame through the references their builders
// gave the controllers; each opening and closing goes on the time line. "level" stands for the board
// of a level, from its build to its teardown.
class ScreenWatch {
public:
    // Takes the screens of a built scene.
    explicit ScreenWatch(engine::Scene& scene);

    void Observe(EventTimeline& timeline);

private:
    struct Watched {
        const char* name;
        engine::Ref<engine::SceneObject> root;
        bool open = false;
    };

    void Watch(const char* name, engine::SceneObject* root);

    std::vector<Watched> screens;
    bool levelOpen = false;
};
