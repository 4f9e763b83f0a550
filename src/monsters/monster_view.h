// Which monsters the player sees.
#pragma once

// Updates the monster's visibility; full also recomputes its distance to the player.
void update_monster_view(int m_idx, bool full);
// Updates every monster's visibility; full also recomputes each distance to the player.
void update_all_monster_views(bool full);
