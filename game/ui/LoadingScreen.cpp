#include "game/ui/LoadingScreen.h"

// The doors open and the overlay fades here with the loading screen.
void LoadingScreen::CloseAnimation() {}
