// Summoning and breeding.
#include "monsters/monster_summon.h"

bool summon_bypass_rules = false;
char summon_kin_type = 0;
s32 summon_specific_level = 0;

bool summon_specific(int, int, int, int) {
    return false;
}

bool multiply_monster(int) {
    return false;
}
