// Monster levels and egos: the effective race of a monster with an ego.
#pragma once

#include "gamedata/monster_info.h"

// The race itself when ego is 0, else the race with the ego applied (one shared record).
monster_race* race_info_idx(int r_idx, int ego);
