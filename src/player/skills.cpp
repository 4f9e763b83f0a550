// Reading the skill values.
#include "player/skills.h"

#include "gamedata/skill_info.h"

int get_skill(int skill) {
    if (!s_info || skill < 0 || skill >= max_s_idx) return 0;
    return s_info[skill].value / SKILL_STEP;
}

int get_skill_scale(int skill, int n) {
    if (!s_info || skill < 0 || skill >= max_s_idx) return 0;
    // Wide, since a module may give n and the value any 32-bit size.
    return int(s64(n) * s_info[skill].value / (50 * SKILL_STEP));
}
