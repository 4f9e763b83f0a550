// Stand-in until the area effects on monsters are built: probing tells nothing.
#include "magic/monster_area_effects.h"

void probe_monster(int) {}
