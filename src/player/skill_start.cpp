// Starting skills. Stand-ins until the skills are built: each skill starts at its data file's initial
// value and modifier, recalculation grants nothing, and the style is the weapon style.
#include "gamedata/skill_info.h"
#include "player/player_type.h"
#include "player/skills.h"

void init_start_skills() {
    for (int i = 0; s_info && i < max_s_idx; i++) {
        s_info[i].value = s_info[i].i_value;
        s_info[i].mod = s_info[i].i_mod;
    }
}

void recalc_skills(bool) {}

void default_melee_style() {
    player->melee_style = SKILL_MASTERY;
}
