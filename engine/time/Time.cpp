/*
 * Forwards each call to the clock of whichever scene is current at that moment, so no clock is
 * kept between calls.
 */
#include "engine/time/Time.h"

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {
// A scene must be current, as the result is dereferenced at once.
Clock& CurrentClock() { return Scene::Current()->clock(); }
}  // namespace

float Time::DeltaTime() { return CurrentClock().DeltaTime(); }
float Time::Now() { return CurrentClock().Time(); }
std::int64_t Time::FrameCount() { return CurrentClock().FrameCount(); }
int Time::TargetFrameRate() { return CurrentClock().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { CurrentClock().SetTargetFrameRate(fps); }

}  // namespace engine
