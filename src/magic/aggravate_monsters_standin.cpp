// Stand-in until the area effects on monsters are built: the shriek wakes nobody.
#include "magic/monster_area_effects.h"

void aggravate_monsters(int) {}
