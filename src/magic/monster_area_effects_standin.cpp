// Stand-in until the area effects on monsters are built: probing tells nothing, no monster
// stirs, none is dispelled or removed.
#include "magic/monster_area_effects.h"

void probe_monster(int) {}
void aggravate_monsters(int) {}
bool dispel_undead(int) { return false; }
bool genocide(bool) { return false; }
bool mass_genocide(bool) { return false; }
