// Which monsters the player sees.
#pragma once

// Recomputes whether the player sees monster m_idx; full also recomputes its distance.
void update_monster_view(int m_idx, bool full);
