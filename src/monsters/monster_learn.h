// What monsters learn of the player's resistances.
#pragma once

// Stand-in until monster learning is built: nothing is remembered.
void monster_learn_resist(int m_idx, int what);
