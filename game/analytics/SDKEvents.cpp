#include "game/analytics/SDKEvents.h"

// "_LEVELSTART" and its log line come here with the analytics.
void SDKEvents::SendEventStart(int) {}
