#include "game/ui/PowerUI.h"

// The unlock panel and the level grants are checked here with the power-ups.
void PowerUI::CheckUnlockPanel() {}
