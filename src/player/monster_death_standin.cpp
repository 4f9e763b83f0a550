// Stand-in until monster death is built: a dying monster leaves nothing behind.
#include "player/monster_death.h"

void monster_death(int) {}
