// Possession. Stand-in until it is built: no monster possesses another, so nothing returns.
#include "monsters/monster_possession.h"

void deincarnate_monster(int) {}
