#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

class Clock;
class RoutineScheduler;
class TweenManager;
class Physics;
class Input;
class Random;
class AudioBackend;
class AnalyticsSdk;
class Haptics;
class Prefs;
class NavWorld;
class ModelPictures;

// Owns every scene object and the per-scene services, and runs the frame:
// input dispatch -> Start -> Update -> routines -> tweens -> navigation -> deferred destroys.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The most recently created scene still alive (while a scene is torn down, that one); null when
    // there is none. Only for code with no scene at hand: the singletons' Instance, PlayerPrefs and
    // Time. Whatever holds an object or a component uses its scene() instead.
    static Scene* Current();

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                             Transform* parent = nullptr);

    // Deferred: the object stays readable until the end of the frame, then it and its children go.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // While a build scope is open, Awake/OnEnable wait until the outermost scope closes, so that a
    // builder can wire up a whole tree before any component sees it.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene;
    };

    void Tick(float deltaTime);

    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        for (Component* c : components) {
            if (auto* t = SceneObject::As<T>(c); t && IsFindable(*c, includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> found;
        for (Component* c : components) {
            if (auto* t = SceneObject::As<T>(c); t && IsFindable(*c, includeInactive)) found.push_back(t);
        }
        return found;
    }

    // The first component of type T that satisfies `accept`, without building a list.
    template <class T, class Predicate>
    T* FindComponentIf(Predicate accept, bool includeInactive = true) const {
        for (Component* c : components) {
            if (auto* t = SceneObject::As<T>(c); t && IsFindable(*c, includeInactive) && accept(*t)) return t;
        }
        return nullptr;
    }

    // First object with this name, searching roots and then their descendants.
    SceneObject* Find(const std::string& name) const;
    // Fills `roots` (cleared first), so a caller walking the scene every frame can reuse its vector.
    void RootObjects(std::vector<SceneObject*>& roots) const;
    std::size_t ObjectCount() const { return objects.size(); }

    // The screen in pixels, set by the client to the window's drawable size.
    glm::ivec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(glm::ivec2 size) { screenSize = size; }

    Clock& clock() { return *clockService; }
    RoutineScheduler& routines() { return *routineService; }
    TweenManager& tweens() { return *tweenService; }
    Physics& physics() { return *physicsService; }
    Input& input() { return *inputService; }
    Random& random() { return *randomService; }
    AudioBackend& audio() { return *audioService; }
    Haptics& haptics() { return *hapticsService; }
    // The preference store: in memory by default; the program hands in the player's save file.
    Prefs& prefs() { return *prefsService; }
    NavWorld& nav() { return *navService; }
    // Pictures of models that UI images show; the client renders them.
    ModelPictures& modelPictures() { return *modelPicturesService; }
    void SetPrefs(std::unique_ptr<Prefs> store);
    // The client replaces the silent default with a real device.
    void SetAudioBackend(std::unique_ptr<AudioBackend> backend);
    // The analytics SDK: silent by default; the program hands in a file sink where one is wanted.
    AnalyticsSdk& analytics() { return *analyticsService; }
    void SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    // The client's controller rumble or the simulation's record, in place of the silent default.
    void SetHaptics(std::unique_ptr<Haptics> device);

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Awaken(Component& component);
    bool IsFindable(const Component& c, bool includeInactive) const;
    void RunStarts();
    void RunUpdates();
    void SetUpdating(Component& component, bool due);
    static std::vector<Component*>::const_iterator CreatedAfter(const std::vector<Component*>& list,
                                                                std::uint64_t creation);
    void MarkDestroyed(SceneObject& object);
    void FlushDestroyed();
    void DestroyNow(Component& component);

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components;  // creation order, owned by their objects
    // The started, enabled and living ones in creation order: most of a scene idles (templates,
    // hidden screens), and walking all of it each frame cost more than the updates themselves.
    std::vector<Component*> updating;
    std::uint64_t createdComponents = 0;
    std::vector<Component*> pendingAwake;
    std::vector<Component*> pendingStart;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    int buildDepth = 0;
    glm::ivec2 screenSize{1080, 1920};

    std::unique_ptr<Clock> clockService;
    std::unique_ptr<RoutineScheduler> routineService;
    std::unique_ptr<TweenManager> tweenService;
    std::unique_ptr<Physics> physicsService;
    std::unique_ptr<Input> inputService;
    std::unique_ptr<Random> randomService;
    std::unique_ptr<AudioBackend> audioService;
    std::unique_ptr<AnalyticsSdk> analyticsService;
    std::unique_ptr<Haptics> hapticsService;
    std::unique_ptr<Prefs> prefsService;
    std::unique_ptr<NavWorld> navService;
    std::unique_ptr<ModelPictures> modelPicturesService;
};

}  // namespace engine
