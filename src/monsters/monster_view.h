// Which monsters the player sees.
#pragma once

// Updates every monster's visibility; full also recomputes each distance to the player.
void update_all_monster_views(bool full);
