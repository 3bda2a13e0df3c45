#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/content/GameContent.h"

namespace testsupport {

// The game's one scene built from its own content as the window builds it, for the tests and
// benchmarks that play it.
class RealGame {
public:
    // Loads the content; when it does not load, Error() says why and nothing may be built.
    RealGame();

    bool Loaded() const { return content != nullptr; }
    const std::string& Error() const { return error; }
    GameContent& Content() { return *content; }
    engine::Scene& Scene() { return scene; }

    // A returning player whose stored level is `storedLevel`, so that no level starts by itself: builds
    // the scene and runs it until its start sequence has finished. Unless `upgradeLessonDone` is
    // false, the player has also been through the map's upgrade lesson, which would hold the map's
    // buttons back at stored level 1.
    void StartReturning(int storedLevel = 1, bool upgradeLessonDone = true);
    // Runs the scene until the loading overlay has opened and gone: before that it takes every tap.
    void RunUntilTheLoadingScreenHides();
    // From the map of a started returning player into its level as a player gets there: the play
    // button, the matchmaking screen, the level start run to its end. False when it never got there.
    bool EnterLevelFromTheMap();
    // A level that unlocks a power holds every tap on its announcement until CLAIM is pressed: runs up
    // to a second for it to open, and presses CLAIM when it does.
    void ClaimNewPowers();
    // A first launch (nothing stored): builds the scene and runs no frame.
    void BuildFirstLaunch();

private:
    std::unique_ptr<GameContent> content;  // declared first: it outlives the scene built from it
    std::string error;
    engine::Scene scene;
};

}  // namespace testsupport
