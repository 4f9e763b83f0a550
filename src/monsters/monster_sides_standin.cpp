// Stand-ins until monster sides are built: every monster is an enemy; no companion may be taken.
#include "monsters/monster_sides.h"

int is_friend(const monster_type*) { return -1; }
bool can_create_companion() { return false; }
