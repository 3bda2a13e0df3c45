#pragma once

// The three fighting kinds; the kind decides the unit template's model and attack.
enum class UnitKind { Soldier, Spearman, Archer };
