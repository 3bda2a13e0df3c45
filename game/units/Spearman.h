#pragma once

#include "game/units/Character.h"

// Melee unit; differs from the soldier only by its type data and model.
class Spearman : public Character {};
