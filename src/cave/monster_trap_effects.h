// One shot of a monster trap's potion, scroll or device load at the monster on the trap.
#pragma once

#include "objects/object_type.h"

// Each is true when the grid's monster is gone afterwards.
bool potion_trap_effect(int m_idx, object_type* load);
bool scroll_trap_effect(int m_idx, int sval);
bool rod_trap_effect(int m_idx, object_type* load);
