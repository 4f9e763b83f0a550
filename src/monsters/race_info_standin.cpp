// Stand-in until monster egos apply: the effective race is the base race.
#include "monsters/race_info.h"

monster_race* race_info_idx(int r_idx, int) {
    return &r_info[r_idx];
}
