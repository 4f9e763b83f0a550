// Stand-ins until the skills are built: skills start at nothing, and nothing is stored.
#include "player/skills.h"

void calc_start_skill(s32* value, s32* mod, int) {
    *value = 0;
    *mod = 0;
}

void init_skill_value(s32, s32, int) {}
