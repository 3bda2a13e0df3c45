#include "game/audio/VibManagerScript.h"

// The "Haptic" switch and the delayed pulse come here with the haptics.
void VibManagerScript::Vibrate(VibraionStyles, float) {}
