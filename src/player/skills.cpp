// Reading the skill values.
#include "player/skills.h"

#include "gamedata/skill_info.h"

int get_skill(int skill) {
    if (!s_info || skill < 0 || skill >= max_s_idx) return 0;
    return s_info[skill].value / SKILL_STEP;
}
