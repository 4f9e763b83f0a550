// Stand-in until monster light is built: no grid is lit by a monster, so there is nothing to forget.
#include "cave/view.h"

void forget_monster_light() {}
