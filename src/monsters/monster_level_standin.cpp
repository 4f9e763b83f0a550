// Stand-in until monsters gain levels: the level stays.
#include "monsters/monster_level.h"

void raise_monster_level(int) {}
