// What a monster's death gives the player.
#pragma once

#include "gamedata/monster_info.h"

// Stand-in until monster death is built: no race forces a coin kind (0).
int get_coin_type(const monster_race* race);
// Stand-in until monster death is built: the damage is taken and a monster below 0 hit points is
// deleted; true when it died.
bool monster_take_hit(int m_idx, int dam, bool* fear, const char* note);
// Stand-in until monster death is built: a dying monster leaves nothing behind.
void monster_death(int m_idx);
