// Whether the player sees each monster.
#pragma once

// Recomputes whether the player sees or detects the monster (its distance too when full).
void update_monster_view(int m_idx, bool full);
