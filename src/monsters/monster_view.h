// Whether the player sees, senses or knows of each monster.
#pragma once

// Recomputes whether the player sees or detects the monster (its distance too when full).
void update_monster_view(int m_idx, bool full);
// Updates every monster's visibility; full also recomputes each distance to the player.
void update_all_monster_views(bool full);
