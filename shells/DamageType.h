#pragma once

// The damage column of the weapons table a sub-shell generation takes.
enum class DamageType { DAMAGE = 0, CHILD_DAMAGE = 1, GRAND_CHILD_DAMAGE = 2 };
