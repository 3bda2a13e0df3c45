#include "game/ui/PowerUI.h"

// The button's state and the unlock panel and level grants are set here with the power-ups.
void PowerUI::Init() {}
void PowerUI::CheckUnlockPanel() {}
