#pragma once

#include "game/units/Character.h"

// Melee unit; differs from the spearman only by its type data and model.
class Soldier : public Character {};
