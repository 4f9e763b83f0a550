// Stand-in until the recall's drop lore is built: drops are not remembered.
#include "monsters/monster_lore.h"

void learn_monster_drops(int, int, int) {}
