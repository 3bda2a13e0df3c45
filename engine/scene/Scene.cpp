/*
 * Keeps the scene's objects and components and drives them through each Tick. Register numbers
 * each component as it joins, and either activates it at once or holds it until the outermost
 * BuildScope closes. From there it waits in pendingStart for RunStarts, then sits in the updating
 * list that RunUpdates walks. Destroy only marks and queues; FlushDestroyed runs the last hooks
 * and then frees the memory, so raw pointers in the lists stay valid during a frame.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/random/Random.h"
#include "engine/services/SilentAnalytics.h"
#include "engine/services/SilentHaptics.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ModelPictures.h"

namespace engine {

namespace {
// Every live scene in creation order; the last is the current one. Scenes may end in any order, so
// each removes only itself and the current one never points at a scene that is gone.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

// Members are built in the order the class declares them. clockService must stay declared before
// routineService, whose constructor takes the clock.
Scene::Scene()
    : clockService(std::make_unique<Clock>()),
      routineService(std::make_unique<RoutineScheduler>(*clockService)),
      tweenService(std::make_unique<TweenManager>()),
      physicsService(std::make_unique<Physics>()),
      inputService(std::make_unique<Input>()),
      randomService(std::make_unique<Random>()),
      audioService(std::make_unique<SilentAudioBackend>()),
      analyticsService(std::make_unique<SilentAnalytics>()),
      hapticsService(std::make_unique<SilentHaptics>()),
      prefsService(std::make_unique<MemoryPrefs>()),
      navService(std::make_unique<NavWorld>()),
      modelPicturesService(std::make_unique<ModelPictures>()) {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // The teardown hooks that reach through Current (preferences, singletons) must find this scene,
    // not a younger one.
    std::vector<Scene*>& live = LiveScenes();
    std::erase(live, this);
    live.push_back(this);
    // Run the teardown hooks while every service still exists.
    std::vector<SceneObject*> roots;
    RootObjects(roots);
    // Destroy only marks and queues, and it skips roots already queued, so the flush below handles
    // each of those just once.
    for (SceneObject* root : roots) Destroy(*root);
    FlushDestroyed();
    std::erase(live, this);
}

Scene* Scene::Current() {
    const std::vector<Scene*>& live = LiveScenes();
    return live.empty() ? nullptr : live.back();
}

void Scene::SetPrefs(std::unique_ptr<Prefs> store) {
    // Null is ignored, so prefs() has a store to return. A replacement frees the old store, and
    // references taken from it earlier end there; the three setters below work the same way.
    if (store) prefsService = std::move(store);
}

void Scene::SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend) audioService = std::move(backend);
}

void Scene::SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk) {
    if (sdk) analyticsService = std::move(sdk);
}

void Scene::SetHaptics(std::unique_ptr<Haptics> device) {
    if (device) hapticsService = std::move(device);
}

Scene::BuildScope::BuildScope(Scene& scene) : scene(scene) {
    ++scene.buildDepth;
}

Scene::BuildScope::~BuildScope() {
    // Scopes nest, as when a builder calls Instantiate: with depth 2 the inner one only lowers it
    // to 1, and the outer one does the awakening.
    if (--scene.buildDepth > 0) return;
    // Awaken in creation order; a hook may create more, which join the list.
    for (std::size_t i = 0; i < scene.pendingAwake.size(); ++i) scene.pendingAwake[i]->Activate();
    scene.pendingAwake.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    // Objects are held by pointer, so the returned reference survives growth of the vector.
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *objects.back();
    if (parent) created.transform().SetParent(parent, false);
    return created;
}

SceneObject& Scene::Instantiate(const Template& source, Transform* parent) {
    BuildScope scope(*this);
    SceneObject& root = CreateObject(source.Name(), parent);
    source.Build(root);
    return root;
}

SceneObject& Scene::Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    BuildScope scope(*this);
    SceneObject& root = CreateObject(source.Name(), parent);
    source.Build(root);
    // Set after Build, so this pose wins over one the template gave the root, and before the scope
    // closes, so Awake already sees it.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

void Scene::Register(Component& component) {
    // The rising number is the sort key of the updating list, so it must never be reused or
    // changed.
    component.creation = createdComponents++;
    components.push_back(&component);
    if (buildDepth > 0) {
        pendingAwake.push_back(&component);
    } else {
        component.Activate();
    }
}

bool Scene::IsFindable(const Component& c, bool includeInactive) const {
    // Destroying an object marks the object and not its components, so both flags are needed.
    if (c.destroyRequested || c.owner->destroyRequested) return false;
    return includeInactive || c.owner->ActiveInHierarchy();
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested) return;
    MarkDestroyed(object);
    destroyQueue.push_back(&object);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyRequested = true;
    // The whole subtree is marked at once, so lookups skip it from now on, although its hooks wait
    // for the flush.
    for (Transform* child : object.transform().Children()) MarkDestroyed(child->Object());
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    // Updates stop right away; OnDisable and OnDestroy come with the flush.
    component.RefreshUpdating();
    componentDestroyQueue.push_back(&component);
}

void Scene::Tick(float deltaTime) {
    clockService->Advance(deltaTime);
    inputService->Dispatch(*this);
    // Starts come before updates, so a component started here also gets its first Update in this
    // tick.
    RunStarts();
    RunUpdates();
    routineService->ResumeDue();
    tweenService->Step(deltaTime);
    navService->Step(deltaTime);
    FlushDestroyed();
    inputService->EndFrame();
}

void Scene::RunStarts() {
    std::vector<Component*> due;
    // Swapped out first, so components enabled by a Start hook queue for the next tick.
    due.swap(pendingStart);
    for (Component* c : due) {
        // Enabling, disabling and enabling again queues a component twice; the started check drops
        // the second entry. One disabled by now is dropped too, and SetEnabled or Activate queues
        // it anew.
        if (c->started || !c->enableCalled || c->destroyRequested) continue;
        c->started = true;
        c->RefreshUpdating();
        c->Start();
    }
}

std::vector<Component*>::const_iterator Scene::CreatedAfter(const std::vector<Component*>& list,
                                                            std::uint64_t creation) {
    // Gives the first entry numbered above creation: in 2, 5, 9 a creation of 5 gives the 9.
    return std::upper_bound(list.begin(), list.end(), creation,
                            [](std::uint64_t at, const Component* c) { return at < c->creation; });
}

void Scene::RunUpdates() {
    // Components created during this loop wait for their Start next frame. An Update may enable or
    // disable others: the walk goes on after the last one visited, wherever the list now has it.
    const std::uint64_t createdBefore = createdComponents;
    std::size_t i = 0;
    while (i < updating.size() && updating[i]->creation < createdBefore) {
        Component* c = updating[i];
        const std::uint64_t visited = c->creation;
        // Components of a destroyed object stay listed until the flush, so they are skipped here.
        if (!c->owner->destroyRequested) {
            c->Update();
            if (c->updateIsEmpty) c->RefreshUpdating();
        }
        if (i < updating.size() && updating[i] == c) {
            ++i;
        } else {
            // The list shifted under the walk. If 5 in 2, 5, 9 disabled itself, or 1 was inserted
            // before it, the walk resumes at 9, so nothing runs twice; the inserted 1 waits for
            // the next frame.
            i = std::size_t(CreatedAfter(updating, visited) - updating.begin());
        }
    }
}

void Scene::SetUpdating(Component& component, bool due) {
    // Inserting 7 into 2, 5, 9 lands before 9. When removing 5, the position after it is found, so
    // the entry before that is the one to erase.
    const auto at = CreatedAfter(updating, component.creation);
    if (due) {
        updating.insert(at, &component);
    } else if (at != updating.begin() && *(at - 1) == &component) {
        updating.erase(at - 1);
    }
}

void Scene::DestroyNow(Component& component) {
    // Marked first, so that RefreshUpdating takes it off the updating list. A component that never
    // awoke gets no OnDestroy.
    component.destroyRequested = true;
    component.RefreshUpdating();
    component.Deactivate();
    if (component.awoken) component.OnDestroy();
}

void Scene::FlushDestroyed() {
    std::vector<Component*> doomedComponents;
    std::vector<SceneObject*> doomedRoots;
    // Hooks may destroy more; keep going until nothing new is queued.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Component*> loneComponents;
        // Swapping leaves the queue empty for what the hooks add, which the next round takes.
        loneComponents.swap(componentDestroyQueue);
        for (Component* c : loneComponents) {
            if (c->owner->destroyRequested) continue;  // goes with its object
            DestroyNow(*c);
            doomedComponents.push_back(c);
        }
        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue);
        for (SceneObject* root : roots) {
            std::vector<SceneObject*> tree{root};
            // The list grows while it is walked, putting parents before their children, so it is
            // indexed rather than iterated.
            for (std::size_t i = 0; i < tree.size(); ++i) {
                for (Transform* child : tree[i]->transform().Children()) tree.push_back(&child->Object());
            }
            for (SceneObject* o : tree) {
                for (std::size_t i = 0; i < o->components.size(); ++i) {
                    Component& c = *o->components[i];
                    DestroyNow(c);
                    doomedComponents.push_back(&c);
                }
            }
            doomedRoots.push_back(root);
        }
    }
    if (doomedComponents.empty() && doomedRoots.empty()) return;

    auto doomed = [](Component* c) { return c->destroyRequested; };
    // Every list must drop its raw pointers before the memory goes. The updating list already did
    // so in DestroyNow.
    std::erase_if(components, doomed);
    std::erase_if(pendingStart, doomed);
    std::erase_if(pendingAwake, doomed);
    // Detached so that a surviving parent keeps no link to a freed child.
    for (SceneObject* root : doomedRoots) root->transform().SetParent(nullptr, false);
    for (Component* c : doomedComponents) {
        SceneObject& o = *c->owner;
        // Components of a destroyed object are freed with it below; only those removed singly are
        // erased here.
        if (o.destroyRequested) continue;
        std::erase_if(o.components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->destroyRequested; });
}

SceneObject* Scene::Find(const std::string& name) const {
    // Inactive objects are found too; with equal names, the earliest in the list wins.
    for (const auto& o : objects) {
        if (!o->destroyRequested && o->Name() == name) return o.get();
    }
    return nullptr;
}

void Scene::RootObjects(std::vector<SceneObject*>& roots) const {
    roots.clear();
    for (const auto& o : objects) {
        if (!o->transform().Parent()) roots.push_back(o.get());
    }
}

}  // namespace engine
