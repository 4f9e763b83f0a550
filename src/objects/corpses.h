// Corpses that rot away.
#pragma once

// The decayed corpse in pack slot item, or floor object o_idx, turns into what it leaves.
void decompose_inven_corpse(int item, const char* message);
void decompose_floor_corpse(int o_idx, const char* message);
