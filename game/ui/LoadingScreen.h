#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GenericSingletonClass.h"

// The loading overlay over every swap between the map and a level: two doors close in from the
// sides, two overlays fade in, and after two seconds the doors open again while the label counts dots.
// At launch it is already closed and only opens. It sits on an object that stays active; what shows is
// mainParent.
class LoadingScreen : public GenericSingletonClass<LoadingScreen> {
public:
    // The doors take this long to meet: a caller of Show rebuilds the level or the map then, behind them.
    static constexpr float kDoorTime = 1.0f;

    engine::Ref<engine::SceneObject> mainParent;
    engine::Ref<engine::RectTransform> image1;  // left door
    engine::Ref<engine::RectTransform> image2;  // right door
    engine::Ref<engine::Image> image3;
    engine::Ref<engine::Image> image4;
    engine::Ref<engine::Text> loadingText;

    // The widgets above that a built scene must have, by field name, that are still empty.
    std::vector<std::string> MissingReferences() const;

    void Show();
    void Reset();
    void CloseAnimation();
    void Hide();
    bool IsShowing() const;

private:
    engine::Routine LoadingRoutine();
    void FadeOverlays(float alpha, float duration);
    void MoveDoors(float left, float right);
    float DoorTravel() const;

    engine::RoutineHandle loadingRoutine;
};
