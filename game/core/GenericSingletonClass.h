#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

// Base of the scene's long-lived services: one component of type T, reached through T::Instance().
template <class T>
class GenericSingletonClass : public engine::Component {
public:
    // The registered instance, or the one found in the live scene (inactive ones included).
    static T* Instance() {
        if (!instance) {
            engine::Scene* scene = engine::Scene::Current();
            instance = engine::Ref<T>(scene ? scene->FindComponent<T>(true) : nullptr);
        }
        return instance.Get();
    }

    ~GenericSingletonClass() override {
        // Whichever component of the type goes, the next read searches afresh.
        instance.Reset();
    }

protected:
    // Registration on creation; the game's singletons leave it as it is.
    void Awake() override {
        if (!instance) instance = engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static inline engine::Ref<T> instance;
};
