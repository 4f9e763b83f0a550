// Monster traps.
#pragma once

// The monster on a trap grid sets it off; true when it is gone from its grid afterwards.
bool monster_trigger_trap(int m_idx);
