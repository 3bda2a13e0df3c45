#include "game/analytics/SDKEvents.h"

// "_LEVELSTART" and the other lines come here with the analytics.
void SDKEvents::SendEventStart(int) {}
void SDKEvents::SendEventComplete(int, int) {}
void SDKEvents::SendEventFailed() {}
void SDKEvents::SendEventAbondoned() {}
