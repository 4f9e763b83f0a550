// The character's abilities.
#include "player/abilities.h"

#include "gamedata/skill_info.h"

// Reports whether an ability is acquired, false while no table is loaded.
bool has_ability(int ability) {
    if (!ab_info || ability < 0 || ability >= max_ab_idx) return false;
    return ab_info[ability].acquired != 0;
}
