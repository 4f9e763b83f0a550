// Monster lore. Stand-in until recall is built: drops are not remembered.
#include "monsters/monster_lore.h"

void learn_monster_drops(int, int, int) {}
