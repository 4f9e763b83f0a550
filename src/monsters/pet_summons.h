// Pets called to the player by race.
#pragma once

// Places a pet of the race next to the player.
void summon_race_as_pet(int r_idx, int flag);
