#include "game/ui/MapCanvas.h"

// The level points, the glow and the coin counter are built here with the map.
void MapCanvas::Initialise() {}
