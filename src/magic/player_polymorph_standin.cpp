// Stand-in until the polymorph of the player is built: the character stays as it is and its wounds too.
#include "magic/player_polymorph.h"

void polymorph_self() {}
void polymorph_wounds() {}
