// Summoning a pet for the player. Stand-in until summoning is built: nothing comes.
#include "monsters/monster_summon.h"

bool summon_specific_friendly(int, int, int, int, bool) {
    return false;
}
