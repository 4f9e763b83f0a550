// What a monster's death gives the player.
#pragma once

#include "gamedata/monster_info.h"

// Stand-in until monster death is built: no race forces a coin kind (0).
int get_coin_type(const monster_race* race);
