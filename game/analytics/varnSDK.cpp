#include "game/analytics/varnSDK.h"

// The mission name, attempt counter and the SDK call come here with the analytics.
void varnSDK::missionStarted(bool, const std::string&, int, const std::string&) {}
void varnSDK::missionCompleted(bool, const std::string&, int, int, const std::string&) {}
void varnSDK::missionFailed(bool, const std::string&, int, const std::string&, int) {}
