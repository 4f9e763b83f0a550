// Monsters of a chosen race called next to the player, as pets or as enemies.
#pragma once

// Places a monster of the race (asleep when flag) on a free floor grid next to the player, on the side
// status names; nothing for a race outside r_info. True when one stands.
bool summon_race_near_player(int r_idx, bool asleep, int status);
// Places a pet of the race next to the player.
void summon_race_as_pet(int r_idx, int flag);
