// Stand-in until the polymorph of the player is built: the character stays as it is.
#include "magic/player_polymorph.h"

void polymorph_self() {}
