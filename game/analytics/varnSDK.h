#pragma once

#include <string>

#include "game/core/GenericSingletonClass.h"

// Mission events to the publisher's analytics SDK (the scene's), with a per-level attempt counter in
// the preference store. `onlvl` is the 0-based level index.
class varnSDK : public GenericSingletonClass<varnSDK> {
public:
    void missionStarted(bool isTutorial, const std::string& missionType, int onlvl,
                        const std::string& missionID);
    void missionCompleted(bool isTutorial, const std::string& missionType, int onlvl, int coins,
                          const std::string& missionID);
    void missionFailed(bool isTutorial, const std::string& missionType, int onlvl,
                       const std::string& missionID, int coins);
    // A level given up for a fresh start (a restart); the attempt counter stays as it is.
    void missionAbandoned(bool isTutorial, const std::string& missionType, int onlvl,
                          const std::string& missionID);

    static int getMissionAttempt(int onLevel);
    static void increaseMissionAttempt(int onLevel);
};
