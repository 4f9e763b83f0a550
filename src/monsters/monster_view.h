// Which monsters the player sees.
#pragma once

// Updates every monster's visibility; full also recomputes each distance to the player.
void update_all_monster_views(bool full);
// Recomputes whether the player sees monster m_idx; full also recomputes its distance.
void update_monster_view(int m_idx, bool full);
