// Monster levels and egos.
#include "monsters/monster_egos.h"

// Egos are not applied yet: every monster is its plain race.
monster_race* race_info_idx(int r_idx, int) {
    return &r_info[r_idx];
}
