#pragma once

#include <string>

#include "game/core/GenericSingletonClass.h"

// Mission events to the publisher's analytics SDK. The events come with the analytics work; until
// then nothing is sent.
class varnSDK : public GenericSingletonClass<varnSDK> {
public:
    void missionStarted(bool isTutorial, const std::string& missionType, int onlvl,
                        const std::string& missionID);
    void missionCompleted(bool isTutorial, const std::string& missionType, int onlvl, int coins,
                          const std::string& missionID);
    void missionFailed(bool isTutorial, const std::string& missionType, int onlvl,
                       const std::string& missionID, int coins);
};
