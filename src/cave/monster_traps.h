// Monster traps.
#pragma once

// Stand-in until monster traps are built: the trap does nothing; false (the monster is still there).
bool monster_trigger_trap(int m_idx);
