// A monster's effective race.
#pragma once

#include "gamedata/monster_info.h"

// The race itself when ego is 0, else a copy with the ego applied, which the next call overwrites.
monster_race* race_info_idx(int r_idx, int ego);
