#include "game/analytics/varnSDK.h"

// The mission name, attempt counter and the SDK call come here with the analytics.
void varnSDK::missionStarted(bool, const std::string&, int, const std::string&) {}
